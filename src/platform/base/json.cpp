#include "platform/base/json.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace eng {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<Json> document(std::string* error) {
    auto v = value();
    skipSpace();
    if (v && pos_ != text_.size()) fail("unexpected text after the value");
    if (!error_.empty()) {
      if (error) *error = where() + error_;
      return std::nullopt;
    }
    return v;
  }

 private:
  std::string where() const {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < failPos_ && i < text_.size(); ++i) {
      if (text_[i] == '\n')
        ++line, column = 1;
      else
        ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
  }
  void fail(std::string what) {
    if (error_.empty()) error_ = std::move(what), failPos_ = pos_;
  }
  void skipSpace() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                   text_[pos_] == '\r' || text_[pos_] == '\t'))
      ++pos_;
  }
  bool literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  std::optional<Json> value() {
    if (++depth_ > 200) {
      fail("nesting too deep");
      return std::nullopt;
    }
    skipSpace();
    std::optional<Json> result;
    if (pos_ >= text_.size())
      fail("unexpected end of text");
    else if (text_[pos_] == '{')
      result = object();
    else if (text_[pos_] == '[')
      result = array();
    else if (text_[pos_] == '"') {
      if (auto s = string()) result = Json(std::move(*s));
    } else if (literal("true"))
      result = Json(true);
    else if (literal("false"))
      result = Json(false);
    else if (literal("null"))
      result = Json();
    else
      result = number();
    --depth_;
    return result;
  }

  std::optional<Json> number() {
    const size_t start = pos_;
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    while (pos_ < text_.size() &&
           (isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.' ||
            text_[pos_] == 'e' || text_[pos_] == 'E' || text_[pos_] == '+' || text_[pos_] == '-'))
      ++pos_;
    const std::string digits(text_.substr(start, pos_ - start));
    char* end = nullptr;
    const double d = std::strtod(digits.c_str(), &end);
    if (digits.empty() || end != digits.c_str() + digits.size()) {
      pos_ = start;
      fail("expected a value");
      return std::nullopt;
    }
    return Json(d);
  }

  std::optional<std::string> string() {
    ++pos_;  // opening quote
    std::string out;
    while (pos_ < text_.size() && text_[pos_] != '"') {
      char c = text_[pos_++];
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) break;
      c = text_[pos_++];
      switch (c) {
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'u': {
          if (pos_ + 4 > text_.size()) break;
          const unsigned code =
              unsigned(std::strtoul(std::string(text_.substr(pos_, 4)).c_str(), nullptr, 16));
          pos_ += 4;
          if (code < 0x80)
            out += char(code);
          else if (code < 0x800)
            out += char(0xC0 | (code >> 6)), out += char(0x80 | (code & 0x3F));
          else
            out += char(0xE0 | (code >> 12)), out += char(0x80 | ((code >> 6) & 0x3F)),
                out += char(0x80 | (code & 0x3F));
          break;
        }
        default:
          out += c;
          break;
      }
    }
    if (pos_ >= text_.size()) {
      fail("unterminated string");
      return std::nullopt;
    }
    ++pos_;  // closing quote
    return out;
  }

  std::optional<Json> array() {
    ++pos_;
    Json::Array items;
    skipSpace();
    if (pos_ < text_.size() && text_[pos_] == ']') return ++pos_, Json(std::move(items));
    while (true) {
      auto v = value();
      if (!v) return std::nullopt;
      items.push_back(std::move(*v));
      skipSpace();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == ']') {
        ++pos_;
        return Json(std::move(items));
      }
      fail("expected ',' or ']'");
      return std::nullopt;
    }
  }

  std::optional<Json> object() {
    ++pos_;
    Json::Object members;
    skipSpace();
    if (pos_ < text_.size() && text_[pos_] == '}') return ++pos_, Json(std::move(members));
    while (true) {
      skipSpace();
      if (pos_ >= text_.size() || text_[pos_] != '"') {
        fail("expected a member name in quotes");
        return std::nullopt;
      }
      auto key = string();
      if (!key) return std::nullopt;
      skipSpace();
      if (pos_ >= text_.size() || text_[pos_] != ':') {
        fail("expected ':'");
        return std::nullopt;
      }
      ++pos_;
      auto v = value();
      if (!v) return std::nullopt;
      members[*key] = std::move(*v);
      skipSpace();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == '}') {
        ++pos_;
        return Json(std::move(members));
      }
      fail("expected ',' or '}'");
      return std::nullopt;
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
  size_t failPos_ = 0;
  int depth_ = 0;
  std::string error_;
};

const Json& nullJson() {
  static const Json none;
  return none;
}

}  // namespace

const std::string& Json::asString() const {
  static const std::string empty;
  return isString() ? std::get<3>(value_) : empty;
}
const Json::Array& Json::asArray() const {
  static const Array empty;
  return isArray() ? *std::get<4>(value_) : empty;
}
const Json::Object& Json::asObject() const {
  static const Object empty;
  return isObject() ? *std::get<5>(value_) : empty;
}
const Json& Json::operator[](std::string_view key) const {
  if (!isObject()) return nullJson();
  const auto& o = *std::get<5>(value_);
  auto it = o.find(key);
  return it == o.end() ? nullJson() : it->second;
}
bool Json::has(std::string_view key) const {
  return isObject() && std::get<5>(value_)->count(key) > 0;
}

std::optional<Json> Json::parse(std::string_view text, std::string* error) {
  return Parser(text).document(error);
}

std::optional<Json> Json::load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot be opened";
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string inner;
  auto v = parse(buffer.str(), &inner);
  if (!v && error) *error = path + ": " + inner;
  return v;
}

}  // namespace eng

#include <gtest/gtest.h>

#include "platform/base/json.h"

using eng::Json;

TEST(Json, ParsesTheShapesDataFilesUse) {
  auto v = Json::parse(R"({"speed": -12.5, "names": ["a", "b\u00e9"], "on": true, "none": null,
                           "nested": {"k": 3}})");
  ASSERT_TRUE(v);
  EXPECT_DOUBLE_EQ((*v)["speed"].asNumber(), -12.5);
  EXPECT_EQ((*v)["names"].asArray().size(), 2u);
  EXPECT_EQ((*v)["names"].asArray()[1].asString(), "b\xC3\xA9");
  EXPECT_TRUE((*v)["on"].asBool());
  EXPECT_TRUE((*v)["none"].isNull());
  EXPECT_EQ((*v)["nested"]["k"].asNumber(), 3);
  EXPECT_TRUE((*v)["missing"]["deeper"].isNull());
}

TEST(Json, ErrorsSayWhere) {
  struct Case {
    const char* text;
    const char* where;
  };
  for (Case c : {Case{"{\"a\": }", "line 1, column 7"}, Case{"[1,\n 2,,]", "line 2, column 4"},
                 Case{"\"open", "line 1"}, Case{"{} x", "line 1, column 4"}}) {
    std::string error;
    EXPECT_FALSE(Json::parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(Json::load("/nonexistent/file.json", &error));
  EXPECT_NE(error.find("/nonexistent/file.json"), std::string::npos);
}

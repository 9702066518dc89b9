#pragma once

namespace eng {

class Engine;
class Object;

// Opens the question asked before quitting: "Quit Stretchpaw?" with the buttons "Quit" (ends
// the game) and "Stay" (closes the question). It is a panel, so the back key closes it too.
Object& openQuitPrompt(Engine& engine);

}  // namespace eng

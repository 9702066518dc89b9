#pragma once

// `stretchpaw prefs ...`: shows and edits the stored settings. argv[0] is "prefs". Returns the
// exit status: 0 on success, 1 when the command failed, 2 on bad usage.
int runPrefsTool(int argc, char** argv);

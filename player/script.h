#pragma once
// The player's script lines: one command a line, its words split at white space.
#include <string>
#include <vector>

/// The words of one script or typed line, the command's name first; none for a
/// blank line or a comment (a line whose first non-blank character is "#").
std::vector<std::string> ScriptLineWords(const std::string& line);

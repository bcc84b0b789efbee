#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tps {

// Texts of the format are in the code page of the program that wrote them, Windows-1252
// in the files this program meets.
QString fromWindows1252(std::string_view bytes);
// The same characters in UTF-8, appended to out.
void appendUtf8FromWindows1252(std::string_view bytes, std::string& out);
std::string toWindows1252(const QString& text);

} // namespace tps

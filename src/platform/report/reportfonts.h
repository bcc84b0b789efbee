#pragma once

#include "reportlayout.h"

#include <QFont>
#include <QStringList>

// Report fonts sized in thousandths of an inch, so text is measured at one fixed
// resolution whatever the screen. "Arial" is drawn with its metric twin.
QFont reportFont(const ReportFont& font);
int textWidth(const ReportFont& font, const QString& text);
int lineHeight(const ReportFont& font);

struct WrappedLine {
    QString text;
    int y = 0; // from the top of the text
};
// Breaks text into lines no wider than width, at word boundaries where a word fits.
std::vector<WrappedLine> wrapText(const ReportFont& font, const QString& text, int width);

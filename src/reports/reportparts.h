#pragma once

#include "printeditem.h"

#include "platform/report/reportlayout.h"

class FieldNames;

// Pieces every listing report shares: fonts, the user's captions, the heading,
// the caption strip, the rule above an entry and the page footer.
ReportFont arial(int points, bool bold = false, bool italic = false, QColor colour = Qt::black);

// The user's name of field n as printed: cut to its width, trailing blanks dropped.
Control captionLabel(const FieldNames& names, int n, QRect rect, ReportFont font,
                     Align align = Align::Left);

// "Trovella sorted by -" and the caption of the sort field after it.
std::vector<Control> heading(const FieldNames& names, QRect textRect, int sortCaption,
                             QRect captionRect,
                             const QString& text = QStringLiteral("Trovella sorted by -"));
// The pale yellow box behind the column captions.
Control captionStrip(QRect rect);
// The thin rule above each entry.
Control entryRule();
// Opens a page that carries on the printed item: its name, the first characters of the
// title, and "(continued)".
Band continuationBand(const PrintedItem& item, QRect rect, ReportFont font, int characters,
                      int height, std::vector<Control> above = {});
// "Page #" and the page number.
Band pageFooter(QRect rect = {1000, 10005, 6000, 167}, QRect number = {5552, 10, 375, 208},
                int numberPoints = 9);

#pragma once

#include "platform/amountsanddates.h"
#include "platform/keyedfile.h"

#include <QColor>
#include <QImage>
#include <QLocale>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Report layouts are in thousandths of an inch; control positions are relative
// to their band.
struct ReportFont {
    QString face = QStringLiteral("Arial");
    int points = 9;
    bool bold = false;
    bool italic = false;
    QColor colour = Qt::black;
};

enum class Align { Left, Centre, Right };

// How a text on one line that is wider than its box is printed; none is clipped.
enum class Fit {
    Shrink, // smaller, down to 6 points, then cut with an ellipsis
    Whole,  // smaller as far as it takes, never cut: amounts, numbers, serial numbers
    Wrap,   // goes on in lines below in its own size, and its band grows
};

// A photo as a report prints it: its size in pixels, which gives its shape, and how to
// decode it at the size it is drawn, so a page holds no pixels until it is drawn.
struct PhotoSource {
    QSize size;
    std::function<QImage(QSize pixels)> decode;
    // Said in the crossed box drawn where it cannot be decoded.
    QString unreadable = QStringLiteral("The photo could not be read.");
};

struct Control {
    enum class Kind { Text, Field, Box, Line, MultiLine, PageNumber, PageOfPages, Photo, Squares };
    Kind kind = Kind::Text;
    // A width or height of 0 is sized to the text, but never wider than its band.
    QRect rect;
    // Text: the text shown. Field and page number: the picture.
    QString text;
    // Field and multi-line text: the value at the moment the band prints.
    std::function<FieldValue()> value;
    ReportFont font;
    Align align = Align::Left;
    // Text, field and page number; fields with a number picture are kept whole.
    Fit fit = Fit::Shrink;
    // Box and line.
    QColor border = Qt::black;
    QColor fill; // invalid: not filled
    // Photo: the photo at the moment the band prints; a null size prints nothing.
    std::function<PhotoSource()> photo;
    // Squares: the filled rectangles at the moment the band prints, from the control's top
    // left corner.
    std::function<std::vector<QRect>()> squares;

    static Control label(QRect rect, const QString& text, ReportFont font = {},
                         Align align = Align::Left);
    static Control field(QRect rect, const QString& picture, std::function<FieldValue()> value,
                         ReportFont font = {}, Align align = Align::Left);
    static Control box(QRect rect, QColor border, QColor fill = {});
    // From the rectangle's top left to its bottom right; a height of 0 is a rule.
    static Control line(QRect rect, QColor colour = Qt::black);
    // Broken at word boundaries to the width; its band grows by what it needs.
    static Control multiLine(QRect rect, std::function<FieldValue()> value, ReportFont font = {});
    static Control pageNumber(QRect rect, ReportFont font = {}, Align align = Align::Right,
                              const QString& picture = QStringLiteral("@n5"));
    // "Page N of M" in a header or footer: M is filled in as the report ends. Its box needs
    // a width.
    static Control pageOfPages(QRect rect, ReportFont font = {}, Align align = Align::Right);
    // The photo scaled into the box with its shape kept, centred across it, at its top.
    static Control photoBox(QRect rect, std::function<PhotoSource()> photo);
    // Black rectangles drawn as they are, such as the modules of a printed code.
    static Control filledSquares(QRect rect, std::function<std::vector<QRect>()> squares);
};

// Page header and footer: rect is their place on the page. Detail bands: width
// and height make the cell they fill (a width of 0 is the body's width), x and y
// shift their contents within it.
struct Band {
    QString name;
    QRect rect;
    std::vector<Control> controls;
};

// Sheets in thousandths of an inch, portrait.
inline constexpr QSize letterPaper{8500, 11000};
inline constexpr QSize a4Paper{8268, 11693};
// The paper a report is printed on where the locale is in use: Letter in the countries that
// use it (and the C locale, which names none), A4 everywhere else.
QSize paperOfLocale(const QLocale& locale);

struct ReportLayout {
    QSize paper = letterPaper; // portrait
    // The pages' title: the report's name and the item file's.
    QString title;
    bool landscape = false;
    QRect body;
    // The paper's edges the printer cannot reach: a row of bands whose contents
    // would reach into them starts the next page.
    QMargins unprintable{250, 250, 250, 250};
    std::optional<Band> header;
    std::optional<Band> footer;
    std::vector<Band> details;
    // Opens a page that carries on an entry begun on the page before.
    std::optional<Band> continuation;
    // Moves the detail bands' contents on the page once placed, leaving the flow as it is:
    // a label stock's offset for the printer it is calibrated on.
    QPoint detailOffset;
    // How its amounts and dates are written.
    AmountsAndDates written;

    QSize pageSize() const { return landscape ? paper.transposed() : paper; }
};

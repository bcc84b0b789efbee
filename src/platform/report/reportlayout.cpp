/*
 * Builds the controls that bands are made of and picks the paper for a locale. Each factory starts
 * from a default Control and sets what its kind needs, so the other members keep the header's
 * defaults. The one-line text kinds start from label and then change the kind, and multiLine goes
 * through field. The value, photo and square functions are only stored here, none is called.
 */
#include "reportlayout.h"

#include "picture.h"

#include <algorithm>
#include <iterator>

Control Control::label(QRect rect, const QString& text, ReportFont font, Align align) {
    Control c;
    c.kind = Kind::Text;
    c.rect = rect;
    c.text = text;
    c.font = std::move(font);
    c.align = align;
    return c;
}

Control Control::field(QRect rect, const QString& picture, std::function<FieldValue()> value,
                       ReportFont font, Align align) {
    // The picture goes into the text member through label's text parameter, so a field's text is
    // never what it prints.
    Control c = label(rect, picture, std::move(font), align);
    c.kind = Kind::Field;
    c.value = std::move(value);
    // Under the default Shrink a long amount could lose digits to the ellipsis.
    if (showsNumber(picture))
        c.fit = Fit::Whole;
    return c;
}

Control Control::box(QRect rect, QColor border, QColor fill) {
    Control c;
    c.kind = Kind::Box;
    c.rect = rect;
    c.border = border;
    c.fill = fill;
    return c;
}

Control Control::line(QRect rect, QColor colour) {
    Control c;
    c.kind = Kind::Line;
    c.rect = rect;
    c.border = colour;
    return c;
}

Control Control::multiLine(QRect rect, std::function<FieldValue()> value, ReportFont font) {
    Control c = field(rect, {}, std::move(value), std::move(font));
    c.kind = Kind::MultiLine;
    return c;
}

Control Control::pageNumber(QRect rect, ReportFont font, Align align, const QString& picture) {
    Control c = label(rect, picture, std::move(font), align);
    c.kind = Kind::PageNumber;
    c.fit = Fit::Whole;
    return c;
}

Control Control::pageOfPages(QRect rect, ReportFont font, Align align) {
    Control c = label(rect, {}, std::move(font), align);
    c.kind = Kind::PageOfPages;
    c.fit = Fit::Whole;
    return c;
}

Control Control::photoBox(QRect rect, std::function<PhotoSource()> photo) {
    Control c;
    c.kind = Kind::Photo;
    c.rect = rect;
    c.photo = std::move(photo);
    return c;
}

Control Control::filledSquares(QRect rect, std::function<std::vector<QRect>()> squares) {
    Control c;
    c.kind = Kind::Squares;
    c.rect = rect;
    // Control's default border is black; an invalid colour takes it away and leaves only the fill.
    c.border = QColor();
    c.fill = Qt::black;
    c.squares = std::move(squares);
    return c;
}

QSize paperOfLocale(const QLocale& locale) {
    static const QLocale::Territory letterTerritories[] = {
        QLocale::AnyTerritory, QLocale::UnitedStates, QLocale::Canada,
        QLocale::Mexico,       QLocale::Philippines,  QLocale::Chile,
        QLocale::Colombia,     QLocale::Venezuela,    QLocale::CostaRica,
        QLocale::Guatemala,    QLocale::Panama,       QLocale::DominicanRepublic,
        QLocale::PuertoRico,   QLocale::ElSalvador,   QLocale::Nicaragua,
        QLocale::Honduras,
    };
    // AnyTerritory is in the table, so the C locale gets Letter, as does a locale that names no
    // territory. Canada is found and gets Letter; Germany is not and gets A4.
    const QLocale::Territory territory =
        locale.language() == QLocale::C ? QLocale::AnyTerritory : locale.territory();
    return std::find(std::begin(letterTerritories), std::end(letterTerritories), territory) !=
                   std::end(letterTerritories)
               ? letterPaper
               : a4Paper;
}

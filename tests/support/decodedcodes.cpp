/*
 * Reads QR codes back out of printed pages with two external programs. Pages are written to a PDF,
 * pdftoppm turns it into one picture per page, and each area is saved as a picture of its own. A
 * single zbarimg run reads all the cuts, and the number in each cut's file name leads its text
 * back to the right place in the result. The files have fixed names in the current folder, so two
 * runs must not share one at the same time.
 */
#include "decodedcodes.h"

#include "platform/report/pdfoutput.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
constexpr int dotsPerInch = 200;
} // namespace

QStringList decodedCodes(const std::vector<Page>& pages, const std::vector<QRectF>& areas) {
    std::vector<const Page*> written;
    for (const Page& page : pages)
        written.push_back(&page);
    QString reason;
    EXPECT_TRUE(writePdf("codes.pdf", written, &reason)) << reason.toStdString();
    return decodedCodesOfPdf("codes.pdf", areas);
}

QStringList decodedCodesOfPdf(const QString& pdf, const std::vector<QRectF>& areas) {
    QProcess render;
    render.start("pdftoppm", {"-r", QString::number(dotsPerInch), "-gray", "-png", pdf, "codes"});
    EXPECT_TRUE(render.waitForFinished(-1) && render.exitCode() == 0)
        << render.readAllStandardError().toStdString();
    // pdftoppm pads page numbers with zeros to equal width, so sorting by name gives page order.
    const QStringList rendered = QDir().entryList({"codes-*.png"}, QDir::Files, QDir::Name);
    EXPECT_FALSE(rendered.isEmpty());
    QStringList cuts;
    for (const QString& name : rendered) {
        const QImage page(name);
        for (const QRectF& area : areas) {
            // At 200 dots per inch an area 1500 wide becomes 300 dots. Fractions are rounded
            // outwards below, so the cut never loses an edge of the code.
            const QRectF dots(area.topLeft() * dotsPerInch / 1000,
                              area.size() * dotsPerInch / 1000);
            // The count before appending is the cut's index: with 3 areas, the last area of the
            // second page is cut-5.png.
            const QString cut = QString("cut-%1.png").arg(cuts.size());
            EXPECT_TRUE(page.copy(dots.toAlignedRect()).save(cut));
            cuts << cut;
        }
    }
    QProcess read;
    // The order matters: all kinds of code are switched off first, then QR codes alone are
    // switched on.
    read.start("zbarimg", QStringList{"--quiet", "--xml", "-Sdisable", "-Sqrcode.enable"} + cuts);
    read.waitForFinished(-1);
    // 4: no code in some cut, which the texts then show.
    EXPECT_TRUE(read.exitCode() == 0 || read.exitCode() == 4)
        << read.readAllStandardError().toStdString();
    const QString xml = QString::fromUtf8(read.readAllStandardOutput());
    // It starts with an empty text for each cut, which stays where zbarimg reports nothing.
    QStringList codes(cuts.size());
    static const QRegularExpression source("<source href='cut-(\\d+)\\.png'>(.*?)</source>",
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression data("<data[^>]*><!\\[CDATA\\[(.*?)\\]\\]></data>",
                                         QRegularExpression::DotMatchesEverythingOption);
    for (auto found = source.globalMatch(xml); found.hasNext();) {
        const auto match = found.next();
        QStringList texts;
        for (auto d = data.globalMatch(match.captured(2)); d.hasNext();)
            texts << d.next().captured(1);
        // Several codes found in one cut end up in one text, joined by a bar.
        codes[match.captured(1).toInt()] = texts.join('|');
    }
    for (const QString& file : rendered + cuts)
        QFile::remove(file);
    return codes;
}

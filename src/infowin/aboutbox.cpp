/*
 * Builds the About box on the stack with a WindowBuilder, which takes a position for each part,
 * and runs it modally until it is closed. The authors and the notice come from BuildSettings as
 * UTF-8, the picture from a Qt resource, and the site button is the one part given an action here.
 */
#include "aboutbox.h"

#include "infowin/buildsettings.h"
#include "platform/ui/windowbuilder.h"
#include "webpages.h"

#include "platform/modal.h"

#include <QDialog>
#include <QPixmap>
#include <QPushButton>

namespace {
// The maker's logo (a setting of the build).
QPixmap makerLogo() {
    return QPixmap(QStringLiteral(":/maker-logo"));
}
} // namespace

void showAbout() {
    QDialog window;
    WindowBuilder build(window, QStringLiteral("About Trovella Manager"), 240, 160);
    build.panel(QStringLiteral("frame"), 5, 5, 230, 132);
    build.text(QStringLiteral("title"), QStringLiteral("Trovella Manager 5.1"), 10, 12,
               {build.headingFont(QStringLiteral("Arial"), 14), navy});
    build.image(QStringLiteral("logo"), makerLogo(), 15, 35);
    build.text(QStringLiteral("writtenBy"), QStringLiteral("Written by:"), 129, 48,
               {build.boldFont(), {}});
    build.text(QStringLiteral("authors"), QString::fromUtf8(BuildSettings::authors), 129, 60,
               {build.boldFont(), {}});
    QPushButton* web =
        build.button(QStringLiteral("webSite"), makerSiteAddress(), 53, 110, 150, 14, false);
    // No receiver object is needed: the connection to this plain function ends when the button is
    // destroyed.
    QObject::connect(web, &QPushButton::clicked, &openMakerSite);
    build.text(QStringLiteral("notice"), QString::fromUtf8(BuildSettings::notice), 58, 133);
    build.button(QStringLiteral("ok"), QStringLiteral("OK"), 105, 142)->setDefault(true);
    Modal::run(&window);
}

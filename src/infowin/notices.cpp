/*
 * Shows two short notices, each a modal window built on the stack with fixed texts and a default
 * OK button, which Enter presses. Both take the same path: WindowBuilder places the parts, then
 * Modal::run holds the caller until the window is closed.
 */
#include "notices.h"

#include "platform/ui/windowbuilder.h"

#include "platform/modal.h"

#include <QDialog>
#include <QPushButton>

void tellNewFileOpened() {
    QDialog window;
    WindowBuilder build(window, QStringLiteral("New File Opened"), 202, 180);
    build.text(QStringLiteral("heading"), QStringLiteral("First Time User"), 60, 8,
               {build.headingFont(QStringLiteral("Arial"), 14), red});
    struct Line {
        int y;
        const char* text;
    };
    // The y values go down by 10 within a paragraph and by 20 between two, and the last line at
    // 137 leaves room for the button at 157.
    static const Line lines[] = {
        {27, "A New Trovella Manager was opened using the name"},
        {37, "'NewFile.trv'.  "},
        {57, "If you would like to rename this file, use the"},
        {67, "File Menu command 'Save Trovella File As..'"},
        {77, "and give the file a different name."},
        {97, "If you would like to open an existing file, use the"},
        {107, "File Menu command 'Open Trovella File'."},
        {127, "When you open this program in the future, it will"},
        {137, "automatically open the last Trovella file you used."},
    };
    // Counts from line1 to line9, so that each label has an object name of its own.
    int n = 0;
    for (const Line& line : lines)
        build.text(QStringLiteral("line%1").arg(++n), QString::fromUtf8(line.text), 12, line.y);
    build.button(QStringLiteral("ok"), QStringLiteral("&OK"), 80, 157, 40, 14)->setDefault(true);
    Modal::run(&window);
}

void tellPressAdd() {
    QDialog window;
    WindowBuilder build(window, QStringLiteral("How to Add Item Entries"), 155, 65);
    build.text(QStringLiteral("hint"), QStringLiteral("Please press ADD to enter a new Item."), 12,
               14);
    build.button(QStringLiteral("ok"), QStringLiteral("&OK"), 57, 45, 40, 14)->setDefault(true);
    Modal::run(&window);
}

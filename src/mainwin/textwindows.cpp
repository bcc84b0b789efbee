/*
 * Edits one long text of an item in a small modal window. The two entry points differ only in
 * caption and field: each passes a reference into the caller's record to one template, which
 * writes every accepted change straight to that field as the user types. Closing the window
 * therefore needs no save step, and no earlier text is kept to go back to.
 */
#include "textwindows.h"

#include "platform/ui/windowbuilder.h"
#include "storage/itemrecord.h"

#include "platform/modal.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
template <int Width>
void editItemText(const QString& caption, const ItemRecord& item, FixedText<Width>& field) {
    QDialog window;
    WindowBuilder build(window, caption, 230, 147);
    build.text(QStringLiteral("titleKey"), item.titleKey.trimmed(), 10, 5);
    build.panel(QStringLiteral("panel"), 5, 20, 220, 105);
    auto* box = new QPlainTextEdit(field.trimmed(), &window);
    box->setObjectName(QStringLiteral("textBox"));
    box->setAccessibleName(caption);
    box->setGeometry(build.units().rect(10, 25, 210, 95));
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, &field] {
        QString text = box->toPlainText();
        if (text.size() > Width) {
            // Refuse what goes beyond the field: the characters just typed or pasted.
            QTextCursor cursor = box->textCursor();
            // Inserted text ends at the cursor, so the surplus is selected backwards from there:
            // with a Width of 100, a text of 103 and the cursor at 50, characters 47 to 49 go and
            // what follows them stays.
            cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor,
                                int(text.size() - Width));
            cursor.removeSelectedText();
            return; // removing changed the text again, which stored it
        }
        field = text;
    });
    build.button(QStringLiteral("ok"), QStringLiteral("OK"), 100, 129);
    box->setFocus();
    Modal::run(&window);
}
} // namespace

void runHistoryWindow(ItemRecord& item) {
    editItemText(QStringLiteral("Item History Window"), item, item.history);
}

void runDescriptionWindow(ItemRecord& item) {
    editItemText(QStringLiteral("Item Description Page"), item, item.description);
}

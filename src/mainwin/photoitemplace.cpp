/*
 * Writes the title of an item made from a photo, recognises that title again, and asks once for
 * the room and category that a batch of such items gets. The date format of the title and the
 * pattern that recognises it must change together. The dialog builds its two boxes through one
 * helper, runs modally, and hands back either both trimmed texts or nothing.
 */
#include "photoitems.h"

#include "platform/modal.h"
#include "platform/ui/namedcombobox.h"
#include "platform/ui/windowbuilder.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

QString photoItemTitle(const QDateTime& taken) {
    // An invalid date formats as empty text, which leaves a title that isPhotoItemTitle does not
    // match.
    return QStringLiteral("Photo ") + taken.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

bool isPhotoItemTitle(const QString& title) {
    // Built once and kept for later calls. It tests the shape only, and the whole title: "Photo
    // 2026-05-01 14:03" matches, while the same with " kitchen" after it does not.
    static const QRegularExpression form(
        QStringLiteral("^Photo \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}$"));
    return form.match(title.trimmed()).hasMatch();
}

namespace {
QComboBox* choice(WindowBuilder& builder, const QString& name, const QStringList& offered,
                  const QString& shown, int y) {
    auto* combo = builder.place(new NamedComboBox, name, 50, y, 140, 13);
    // Must come before lineEdit() below, which is null for a box that is not editable.
    combo->setEditable(true);
    combo->addItems(offered);
    // Set after the entries, because adding entries to an empty box makes the first one current.
    // The text need not be one of them.
    combo->setCurrentText(shown);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(80); // a room's and a category's width
    return combo;
}
} // namespace

std::optional<PhotoItemPlace> askPhotoItemPlace(int photos, const QStringList& rooms,
                                                const QStringList& categories,
                                                const PhotoItemPlace& offered) {
    QDialog window;
    WindowBuilder builder(window, QStringLiteral("Add Items from Photos"), 200, 92);
    const QString subject = photos == 1 ? QStringLiteral("The photo becomes an item")
                                        : QStringLiteral("Each of the %1 photos becomes an item "
                                                         "of its own")
                                              .arg(photos);
    QLabel* intro = builder.textBox(QStringLiteral("intro"),
                                    subject + QStringLiteral(", titled with the moment it was "
                                                             "taken, in this room and category:"),
                                    8, 6, 184, 24);
    intro->setWordWrap(true);
    auto* roomLabel = builder.text(QStringLiteral("roomPrompt"), QStringLiteral("&Room:"), 8, 34);
    QComboBox* room = choice(builder, QStringLiteral("room"), rooms, offered.room, 32);
    roomLabel->setBuddy(room);
    auto* categoryLabel =
        builder.text(QStringLiteral("categoryPrompt"), QStringLiteral("&Category:"), 8, 52);
    QComboBox* category =
        choice(builder, QStringLiteral("category"), categories, offered.category, 50);
    categoryLabel->setBuddy(category);
    QPushButton* ok =
        builder.button(QStringLiteral("ok"), QStringLiteral("OK"), 60, 72, 36, 14, false);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    QPushButton* cancel =
        builder.button(QStringLiteral("cancel"), QStringLiteral("Cancel"), 104, 72, 36, 14, false);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    room->setFocus();
    if (Modal::run(&window) != QDialog::Accepted)
        return std::nullopt;
    // Nothing has to be filled in, so either text may be empty.
    return PhotoItemPlace{room->currentText().trimmed(), category->currentText().trimmed()};
}

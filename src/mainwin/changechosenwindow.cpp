/*
 * Builds and runs a modal dialog with one row per entry of changeableColumns: a tick box and a
 * text to set. The rows are gathered in a vector, which the Change button's handler walks to
 * collect the ticked fields. The caller's list is filled only once a field is ticked and a ticked
 * date has been accepted; until then the dialog stays open.
 */
#include "changechosenwindow.h"

#include "entryfields.h"
#include "platform/modal.h"
#include "platform/ui/namedcombobox.h"
#include "platform/ui/windowbuilder.h"
#include "storage/captionedfields.h"
#include "storage/fieldnames.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The fields a change of many may set, in the order the window lists them.
constexpr int changeableColumns[] = {
    ItemField::Category, ItemField::Room,      ItemField::Location, ItemField::Store,
    ItemField::Brand,    ItemField::Condition, ItemField::Insured,  ItemField::Warranty,
    ItemField::Heir,     ItemField::Custom1,   ItemField::Custom2,  ItemField::BuyDate,
};

// Owns nothing: the widgets belong to the dialog. For category and room, edit is the line edit
// inside the combo box, so the handler reads all rows alike.
struct FieldRowControls {
    int column;
    QCheckBox* tick;
    QLineEdit* edit;
};
} // namespace

bool askChosenChange(long count, const FieldNames& names, const QStringList& categories,
                     const QStringList& rooms, std::vector<FieldChange>& change,
                     const AmountsAndDates& written) {
    using namespace ChangeChosenFeq;
    // Emptied first, so that a cancelled dialog leaves no changes behind from an earlier call.
    change.clear();
    constexpr int rowStep = 16;
    constexpr int firstRow = 24;
    // With 12 columns this is 24 + 16 * 12 = 216, so the window is 244 high and the buttons start
    // at 222.
    const int rowsEnd = firstRow + rowStep * int(std::size(changeableColumns));
    QDialog window(QApplication::activeWindow());
    window.setObjectName(QStringLiteral("CHANGECHOSEN"));
    WindowBuilder build(window, changeChosenCaption, 250, rowsEnd + 28);
    build
        .textBox({},
                 QStringLiteral("Tick each field to set on the %1 chosen items; the others "
                                "stay as they are.")
                     .arg(count),
                 8, 4, 234, 18)
        ->setWordWrap(true);

    std::vector<FieldRowControls> fields;
    int y = firstRow;
    for (int column : changeableColumns) {
        const CaptionedField& captioned = captionedField(column);
        const QString caption = names.shown(captioned.caption);
        // A single ampersand in a check box's text marks a shortcut key, so it is doubled to show
        // as itself.
        auto* tick = build.place(
            new QCheckBox(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")),
                          &window),
            TICK.arg(column), 8, y, 80, 12);
        QLineEdit* edit = nullptr;
        const QString textName = TEXT.arg(column);
        if (column == ItemField::Category || column == ItemField::Room) {
            auto* combo = build.place(new NamedComboBox(&window), textName, 92, y - 1, 150, 13);
            combo->setAccessibleName(caption);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->addItems(column == ItemField::Category ? categories : rooms);
            // Adding items to an empty combo box selects the first one; clearing the text keeps
            // that value from being taken as typed.
            combo->setEditText(QString());
            edit = combo->lineEdit();
        } else {
            edit = build.place(new QLineEdit(&window), textName, 92, y - 1, 150, 12);
        }
        edit->setAccessibleName(caption);
        // Ten characters hold a full date such as 31.12.2000.
        edit->setMaxLength(column == ItemField::BuyDate ? 10 : captioned.displayWidth);
        if (column == ItemField::BuyDate)
            edit->setPlaceholderText(written.dates == AmountsAndDates::DateOrder::DayMonthYear
                                         ? QStringLiteral("day.month.year")
                                         : QStringLiteral("month/day/year"));
        // What is typed is what is wanted: its box is ticked.
        QObject::connect(edit, &QLineEdit::textEdited, tick, [tick] { tick->setChecked(true); });
        fields.push_back({column, tick, edit});
        y += rowStep;
    }

    QPushButton* ok = build.button(QString::fromLatin1(CHANGE), QStringLiteral("Change"), 142,
                                   rowsEnd + 6, 45, 15, false);
    ok->setDefault(true);
    QPushButton* cancel = build.button(QString::fromLatin1(CANCEL), QStringLiteral("Cancel"), 197,
                                       rowsEnd + 6, 45, 15, false);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    // Capturing by reference works because Modal::run returns before the locals go out of scope.
    QObject::connect(ok, &QPushButton::clicked, &window, [&] {
        std::vector<FieldChange> wanted;
        for (const FieldRowControls& field : fields) {
            if (!field.tick->isChecked())
                continue;
            QString text = field.edit->text();
            if (field.column == ItemField::BuyDate) {
                const std::optional<QString> stored = dateTextForStorage(text, written);
                if (!stored) {
                    tellNotADate(text, written);
                    field.edit->setFocus();
                    // Leaves the dialog open with its entries intact; wanted is local, so the
                    // caller's list is still empty.
                    return;
                }
                text = *stored;
            }
            // A ticked field other than the date may be blank, and is then passed on with an empty
            // text.
            wanted.push_back({field.column, text});
        }
        if (wanted.empty()) {
            Modal::message(QStringLiteral("Tick the fields to set, or choose Cancel."),
                           changeChosenCaption, Modal::Icon::Exclamation);
            return;
        }
        // Handed over only after all checks, just before the dialog closes as accepted.
        change = std::move(wanted);
        window.accept();
    });
    fields.front().tick->setFocus();
    return Modal::run(&window) == QDialog::Accepted;
}

/*
 * Gives the combo box an accessible interface of its own, through a factory that each constructor
 * registers with Qt.
 */
#include "namedcombobox.h"

#include <QAccessibleWidget>

namespace {
class NamedComboBoxAccessible : public QAccessibleWidget {
public:
    explicit NamedComboBoxAccessible(QWidget* box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return static_cast<const QComboBox*>(widget())->currentText();
        return QAccessibleWidget::text(t);
    }
};

// Qt asks with the names of an object's class and its base classes, so derived boxes are served
// too; null leaves other widgets to their usual interfaces.
QAccessibleInterface* namedComboBoxInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("NamedComboBox") && object && object->isWidgetType())
        return new NamedComboBoxAccessible(static_cast<QWidget*>(object));
    return nullptr;
}
} // namespace

NamedComboBox::NamedComboBox(QWidget* parent) : QComboBox(parent) {
    // The toolkit keeps a factory once however often it is given.
    QAccessible::installFactory(namedComboBoxInterface);
}

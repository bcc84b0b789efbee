#include "mainwindowfixture.h"

#include <QCheckBox>

namespace {
TEST_F(MainWindowTest, ItemOrderAndRoomOrder) {
    startWith({{"Lamp", "", "Attic"}, {"Chair", "", ""}});
    EXPECT_EQ(rows(), (QStringList{"Chair ()", "Lamp (Attic)"}));
    qobject_cast<QCheckBox*>(window->control(Feq::LISTBYSTARS))->click();
    settle();
    EXPECT_EQ(rows(), (QStringList{"", "Attic (Lamp)"}));
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Chair");
}
} // namespace

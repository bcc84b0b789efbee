#pragma once

#include <QString>

class QMenu;

// A user's text as a menu shows it: an "&" in it stays an "&", never a mnemonic.
QString menuEscaped(const QString& text);

// The letter of a menu text that Alt takes to the item, lower case; none when it has none.
QChar mnemonicOf(const QString& menuText);

// Gives every item of the menu and of its submenus that has no mnemonic the first free
// letter of its rarest word among the menu's texts, so that no two items share one. The
// mnemonics the texts already carry are kept.
void giveMnemonics(QMenu& menu);

#pragma once

#include <QObject>

namespace camar {

// Shows the texts of a window read from a form description in the language of the translations
// installed in the application: every `Caption` of `root` and the objects it holds, and every
// line of their string lists (a combo box's `Items`, a label's `Text`), are looked up in the
// translations under `context` by the text the form description gave them. The texts as read
// are kept on the objects, so the window can be shown in another language later; with no
// translation installed it shows them as read. A combo box keeps its chosen item.
void translateFormTexts(QObject* root, const char* context);

}  // namespace camar

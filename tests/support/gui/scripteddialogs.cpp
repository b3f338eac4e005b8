#include "tests/support/gui/scripteddialogs.h"

namespace zemrod {

void ScriptedDialogs::Message(const QString& text, const QString& title) {
    shown.append({false, text, title});
}

bool ScriptedDialogs::Question(const QString& text, const QString& title) {
    shown.append({true, text, title});
    return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const auto& s : shown)
        out << s.text;
    return out;
}

} // namespace zemrod

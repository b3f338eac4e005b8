#include "tests/support/gui/scripteddialogs.h"

namespace zemrod {

namespace {

template <class T> std::optional<T> Next(QList<std::optional<T>>& queue) {
    return queue.isEmpty() ? std::nullopt : queue.takeFirst();
}

} // namespace

void ScriptedDialogs::Message(const QString& text, const QString& title) {
    shown.append({false, text, title});
}

bool ScriptedDialogs::Question(const QString& text, const QString& title) {
    shown.append({true, text, title});
    return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}

std::optional<QString> ScriptedDialogs::SaveFileName(const QString& caption,
                                                     const QString& suggested, const QString&) {
    asked.append({caption, suggested, {}});
    return Next(fileAnswers);
}

std::optional<QString> ScriptedDialogs::OpenFileName(const QString& caption, const QString& folder,
                                                     const QString&) {
    asked.append({caption, folder, {}});
    return Next(fileAnswers);
}

std::optional<QString> ScriptedDialogs::TextInput(const QString& text, const QString& initial,
                                                  const QString&) {
    asked.append({text, initial, {}});
    return Next(textAnswers);
}

std::optional<std::vector<int32_t>>
ScriptedDialogs::NumbersInput(const QString& text, const std::vector<NumberField>& fields,
                              const QString&) {
    asked.append({text, {}, fields});
    return Next(numberAnswers);
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const auto& s : shown)
        out << s.text;
    return out;
}

} // namespace zemrod

// A dialogs service for tests: records every box and answers questions from a queue.
#pragma once

#include "appkit/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zemrod {

// Records every box and answers questions from a queue (OK when the queue is empty unless told
// otherwise). File, text and number dialogs answer from queues of their own and Cancel when
// theirs is empty.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        bool question = false;
        QString text;
        QString title;
    };
    QList<Shown> shown;
    QList<bool> answers;
    bool defaultAnswer = true;

    // What a file, text or number dialog was asked: its caption or text, and what it offered
    // (the suggested path or folder, the initial text, the values).
    struct Asked {
        QString text;
        QString offered;
        std::vector<NumberField> fields;
    };
    QList<Asked> asked;
    QList<std::optional<QString>> fileAnswers;
    QList<std::optional<QString>> textAnswers;
    QList<std::optional<std::vector<int32_t>>> numberAnswers;

    void Message(const QString& text, const QString& title = kAppTitle) override;
    bool Question(const QString& text, const QString& title = kAppTitle) override;
    std::optional<QString> SaveFileName(const QString& caption, const QString& suggested,
                                        const QString& filter) override;
    std::optional<QString> OpenFileName(const QString& caption, const QString& folder,
                                        const QString& filter) override;
    std::optional<QString> TextInput(const QString& text, const QString& initial,
                                     const QString& title = kAppTitle) override;
    std::optional<std::vector<int32_t>> NumbersInput(const QString& text,
                                                     const std::vector<NumberField>& fields,
                                                     const QString& title = kAppTitle) override;
    QStringList texts() const;
};

} // namespace zemrod

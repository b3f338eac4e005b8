// A dialogs service for tests: records every box and answers questions from a queue.
#pragma once

#include "appkit/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zemrod {

// Records every box and answers questions from a queue (OK when the queue is empty unless told
// otherwise).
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

    void Message(const QString& text, const QString& title = kAppTitle) override;
    bool Question(const QString& text, const QString& title = kAppTitle) override;
    QStringList texts() const;
};

} // namespace zemrod

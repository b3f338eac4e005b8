// Every message box goes through this service, so that tests can answer in advance.
#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace zemrod {

inline const QString kAppTitle = QStringLiteral("Zemrod");

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message with OK. Two lines are joined by '\r'.
    virtual void Message(const QString& text, const QString& title = kAppTitle) = 0;
    // OK/Cancel; true only for OK.
    virtual bool Question(const QString& text, const QString& title = kAppTitle) = 0;
};

// QMessageBox on top of the active window.
class QtDialogs : public Dialogs {
public:
    void Message(const QString& text, const QString& title = kAppTitle) override;
    bool Question(const QString& text, const QString& title = kAppTitle) override;
};

} // namespace zemrod

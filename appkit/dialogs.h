// Every message box goes through this service, so that tests can answer in advance.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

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

    // A file to write: `suggested` is the path offered (a folder and a name). nullopt on Cancel.
    virtual std::optional<QString> SaveFileName(const QString& caption, const QString& suggested,
                                                const QString& filter) = 0;
    // An existing file to read, starting in `folder`. nullopt on Cancel.
    virtual std::optional<QString> OpenFileName(const QString& caption, const QString& folder,
                                                const QString& filter) = 0;
    // One line of text, starting as `initial`. nullopt on Cancel.
    virtual std::optional<QString> TextInput(const QString& text, const QString& initial,
                                             const QString& title = kAppTitle) = 0;

    // One number box of NumbersInput.
    struct NumberField {
        QString label;
        int32_t value = 0;
        bool editable = true;
        QString tip; // shown on a box that cannot be changed
    };
    // Number boxes (32-bit, the locale's digit grouping accepted) under `text`. Every box's
    // value on OK, in order; nullopt on Cancel.
    virtual std::optional<std::vector<int32_t>> NumbersInput(const QString& text,
                                                             const std::vector<NumberField>& fields,
                                                             const QString& title = kAppTitle) = 0;
};

// QMessageBox, QFileDialog, QInputDialog and a box of QSpinBoxes on top of the active window.
class QtDialogs : public Dialogs {
public:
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
};

} // namespace zemrod

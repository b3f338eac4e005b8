// The dialogs of the service that ask for a file, a line of text or numbers.
#include "appkit/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace zemrod {

namespace {

// The wait cursor of a busy window must not hide that a dialog wants an answer.
class ArrowWhileAsking {
public:
    ArrowWhileAsking() : busy_(QApplication::overrideCursor() != nullptr) {
        if (busy_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileAsking() {
        if (busy_)
            QApplication::restoreOverrideCursor();
    }
    ArrowWhileAsking(const ArrowWhileAsking&) = delete;
    ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;

private:
    bool busy_;
};

std::optional<QString> Chosen(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

// Two lines are joined by a carriage return; a label breaks lines only at '\n'.
QString DisplayText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Fields in columns of at most this many rows, so that eleven fit on a screen.
constexpr int kRowsPerColumn = 6;

} // namespace

std::optional<QString> QtDialogs::SaveFileName(const QString& caption, const QString& suggested,
                                               const QString& filter) {
    const ArrowWhileAsking arrow;
    return Chosen(
        QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested, filter));
}

std::optional<QString> QtDialogs::OpenFileName(const QString& caption, const QString& folder,
                                               const QString& filter) {
    const ArrowWhileAsking arrow;
    return Chosen(
        QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter));
}

std::optional<QString> QtDialogs::TextInput(const QString& text, const QString& initial,
                                            const QString& title) {
    const ArrowWhileAsking arrow;
    bool ok = false;
    const QString answer = QInputDialog::getText(
        QApplication::activeWindow(), title, DisplayText(text), QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<std::vector<int32_t>> QtDialogs::NumbersInput(const QString& text,
                                                            const std::vector<NumberField>& fields,
                                                            const QString& title) {
    const ArrowWhileAsking arrow;
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("numbersDialog"));
    dialog.setWindowTitle(title);
    auto* column = new QVBoxLayout(&dialog);
    auto* heading = new QLabel(DisplayText(text), &dialog);
    heading->setTextFormat(Qt::PlainText);
    column->addWidget(heading);

    auto* grid = new QGridLayout;
    std::vector<QSpinBox*> boxes;
    for (size_t i = 0; i < fields.size(); ++i) {
        const NumberField& field = fields[i];
        auto* box = new QSpinBox(&dialog);
        box->setObjectName(QStringLiteral("number%1").arg(i + 1));
        box->setRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        box->setGroupSeparatorShown(true);
        box->setAlignment(Qt::AlignRight);
        box->setValue(field.value);
        box->setEnabled(field.editable);
        box->setToolTip(field.tip);
        auto* label = new QLabel(field.label, &dialog);
        label->setBuddy(box);
        label->setToolTip(field.tip);
        const int row = static_cast<int>(i) % kRowsPerColumn;
        const int pair = static_cast<int>(i) / kRowsPerColumn;
        grid->addWidget(label, row, pair * 2);
        grid->addWidget(box, row, pair * 2 + 1);
        boxes.push_back(box);
    }
    column->addLayout(grid);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    column->addWidget(buttons);
    if (!boxes.empty()) {
        boxes.front()->setFocus();
        boxes.front()->selectAll();
    }

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<int32_t> values;
    values.reserve(boxes.size());
    for (QSpinBox* box : boxes) {
        // Text typed but not yet taken (OK clicked straight after typing).
        box->interpretText();
        values.push_back(box->value());
    }
    return values;
}

} // namespace zemrod

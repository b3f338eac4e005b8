#include "app/frmsetup_lists.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace zemrod {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kIndent = 10;

// Each row is indented by its depth below the root, so the list reads like a folded tree. A row
// is never wider than the list: a long name is cut short with an ellipsis (its tip shows it all)
// instead of making the narrow list scroll sideways.
class IndentDelegate : public QStyledItemDelegate {
public:
    explicit IndentDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented = option;
        indented.rect.adjust(index.data(kDepthRole).toInt() * kIndent, 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rwidth() += index.data(kDepthRole).toInt() * kIndent;
        size.setWidth(qMin(size.width(), list_->viewport()->width()));
        return size;
    }

private:
    QListWidget* list_;
};

QString Clean(const QString& path) {
    return QDir::cleanPath(QDir(path).absolutePath());
}

} // namespace

DirectoryList::DirectoryList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setTextElideMode(Qt::ElideRight);
    connect(this, &QListWidget::itemDoubleClicked, this, &DirectoryList::Open);
}

bool DirectoryList::IsInside(const QString& root, const QString& path) {
    if (path == root)
        return true;
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return path.startsWith(prefix);
}

bool DirectoryList::IsReadableDirectory(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

bool DirectoryList::SetLocation(const QString& root, const QString& rootText, const QString& path) {
    const QString cleanRoot = Clean(root);
    const QString cleanPath = Clean(path);
    if (!IsInside(cleanRoot, cleanPath) || !IsReadableDirectory(cleanPath))
        return false;
    const bool changed = cleanPath != path_;
    root_ = cleanRoot;
    rootText_ = rootText;
    path_ = cleanPath;
    Fill();
    if (changed)
        emit PathChanged();
    return true;
}

bool DirectoryList::SetPath(const QString& path) {
    if (root_.isEmpty())
        return false;
    return SetLocation(root_, rootText_, path);
}

void DirectoryList::Fill() {
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [this](const QIcon& icon, const QString& text, const QString& path, int depth) {
        auto* item = new QListWidgetItem(icon, text, this);
        item->setData(kPathRole, path);
        item->setData(kDepthRole, depth);
        item->setToolTip(QDir::toNativeSeparators(path));
        return item;
    };

    // The open folders from the root down to the current one.
    QListWidgetItem* current = add(open, rootText_, root_, 0);
    int depth = 0;
    if (path_ != root_) {
        const QString below =
            path_.mid(root_.endsWith(QLatin1Char('/')) ? root_.size() : root_.size() + 1);
        QString walked = root_;
        for (const QString& part : below.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            walked = QDir(walked).filePath(part);
            current = add(open, part, walked, ++depth);
        }
    }

    // Hidden folders count: a Wine prefix usually lives in one.
    const QDir here(path_);
    const QStringList subfolders = here.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                                  QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders)
        add(closed, name, here.filePath(name), depth + 1);

    setCurrentItem(current);
    scrollToItem(current);
}

void DirectoryList::Open(QListWidgetItem* item) {
    if (item)
        SetPath(item->data(kPathRole).toString());
}

void DirectoryList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Taken here, so that Enter walks into the folder instead of pressing a button.
        Open(currentItem());
        event->accept();
        return;
    case Qt::Key_Backspace:
        if (path_ != root_)
            SetPath(QFileInfo(path_).path());
        event->accept();
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

} // namespace zemrod

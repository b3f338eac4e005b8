// The directory list box of the file-locations dialog: a directory browser the user walks with
// mouse and keyboard, in the classic form (the path from the root down, then the subfolders).
#pragma once

#include <QListWidget>
#include <QString>

namespace zemrod {

class DirectoryList : public QListWidget {
    Q_OBJECT

public:
    explicit DirectoryList(QWidget* parent = nullptr);

    // Moves to `path`, shown below `root`, whose row reads `rootText`. All three are native
    // paths; `path` lies inside `root`. False, and nothing changes, when `path` is not a
    // readable directory there.
    bool SetLocation(const QString& root, const QString& rootText, const QString& path);
    // Moves within the current root; false, and nothing changes, when that is impossible.
    bool SetPath(const QString& path);

    QString Path() const { return path_; }
    QString Root() const { return root_; }

    // True when `path` is `root` or lies below it (both cleaned native paths).
    static bool IsInside(const QString& root, const QString& path);
    // A directory the list can show: it exists and its entries can be read.
    static bool IsReadableDirectory(const QString& path);

signals:
    // The path changed, from code or by the user.
    void PathChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Open(QListWidgetItem* item);
    void Fill();

    QString root_;
    QString rootText_;
    QString path_;
};

} // namespace zemrod

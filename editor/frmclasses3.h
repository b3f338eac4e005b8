// The class editor window: five pages on one area, one shown at a time. Each page is a class of
// its own that owns its controls (mainpage.h, editpage.h, classinfopage.h, spellspage.h,
// classskillspage.h); the window keeps what spans pages: the modes, page switching, the five
// parallel class-name lists and their clicks, loading, activation, closing, the focus rules and
// writing.
#pragma once

#include "appkit/appcontext.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QFrame;
class QLineEdit;
class QListWidget;
class QStatusBar;

namespace zemrod {

class ClassInfoPage;
class ClassSkillsPage;
class EditPage;
class MainPage;
class SpellsPage;
struct WriteRefusal;
enum class WriteStatus; // store/classstore.h

class frmClasses3 : public QMainWindow {
    Q_OBJECT

public:
    // What a write over a CLASS.DAT another program changed would put there, for the question.
    enum class Overwrite { NewClass, Imported, Catalogue };

    // Builds every page and runs the window's loading steps.
    explicit frmClasses3(AppContext& context, QWidget* parent = nullptr);
    ~frmClasses3() override;

    // ---- window state (in the order the window keeps it)
    int32_t EditIndex = 0;
    int32_t Editing = 0;
    int32_t Copying = 0;
    int32_t SelectedIndex = 0; // 0: no class shown yet
    bool FormReady = false;
    bool ClassesChanged = false;

    // ---- window events and page/mode commands (frmclasses3.cpp)
    void Form_Load();
    void Form_Activate();
    // False keeps the window open (the rewrite on closing failed).
    bool Form_Unload();
    void cmdCopy_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void cmdExit_Click();
    // Runs onClick when the user clicks an entry (the selected one too) or moves the selection
    // with the keyboard; filling or clearing through the helpers runs nothing.
    void ConnectListClick(QListWidget& list, std::function<void()> onClick);

    // ---- showing a class (binding.cpp)
    void lstMainClass_Click();
    void RecordToCatalogue(int32_t position);

    // ---- the template lists (templates.cpp)
    void lstClass_Click();
    void lstClassTemplate_Click();
    void lstSpellTemplate_Click();
    void lstClassSkillTemplate_Click();

    // ---- writing and removing (writing.cpp)
    void cmdWrite_Click();
    void cmdDelete_Click();
    void txtNewClass_LostFocus();
    void txtNewAbbrev_LostFocus();
    bool WriteClass(int32_t WhichOne, int16_t TotalClasses, bool EndNeeded, bool ShowMessage);
    // WriteClass that leaves the closing on a missing CLASS.DAT to the caller and gives the
    // outcome, so that the add command can first take the unwritten class back out. With
    // removals waiting it writes the whole catalogue, those changes with it.
    WriteStatus WriteClassStatus(int32_t WhichOne, int16_t TotalClasses, bool EndNeeded,
                                 bool ShowMessage);
    // The rewrite of CLASS.DAT when the window closes with ClassesChanged set; false when it
    // failed and the window must stay open. Closing without saving puts the catalogue back as it
    // was last loaded or written.
    bool RewriteClassFile();
    // Asked before the catalogue is loaded afresh under the open editor: true when it holds no
    // unwritten edit or removal, or when the user agrees to drop them (none are left then).
    bool AllowReload();

    // ---- classes as JSON files (importexport.cpp); from the main page only
    // The class selected in the main list, to a file the user picks.
    void cmdExport_Click();
    // Every class of a file the user picks, each added as Write New adds a copy.
    void cmdImport_Click();

    // ---- the editable tables (tableedit.cpp): the row's values in number boxes, into the
    // working record and the row at once
    void lstLevel_Edit(int row);
    void lstSpell_Edit(bool alternate, int row);

    // ---- the pages and the status bar
    QStatusBar* sbarStatus = nullptr;
    MainPage* frmMain = nullptr;
    EditPage* frmMainClass = nullptr;
    ClassInfoPage* frmClassInfo = nullptr;
    SpellsPage* frmSpells = nullptr;
    ClassSkillsPage* frmClassSkills = nullptr;

signals:
    // The closing rewrite wrote CLASS.DAT; `summary` says what it wrote, for the main window.
    void ClassFileRewritten(const QString& summary);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The client size the window opens with.
    QSize FirstSize() const;
    // Connects the commands of the pages that reach past their own page.
    void ConnectPages();
    // Double-click and Enter on the rows of the level and spell tables (tableedit.cpp).
    void ConnectTableEdits();
    // Shows `page` and hides the other pages.
    void ShowPage(QFrame* page);
    // The five parallel class-name lists.
    std::array<QListWidget*, 5> NameLists() const;
    // Takes row `row` (none when -1) out of the five lists and puts `name` in at its sorted
    // place, the same row in each, without running any handler; returns that row.
    int Relist(int row, const QString& name);
    // The edits and removals kept in the catalogue that the file does not have yet, in words.
    QString ChangesWaiting() const;
    // The status line after an edit or a removal was kept.
    void ShowKept(const QString& what);
    // The first catalogue entry whose Name is exactly `name`; nullptr when none is.
    const ClassRecord* FindClass(const QString& name) const;
    // The text of the list's selected entry; nullopt when none is selected.
    static std::optional<QString> SelectedText(const QListWidget& list);
    // Everything a write would store that the file cannot hold, in the order it is stored.
    std::optional<WriteRefusal> CheckPages() const;
    // ShowBusy with `text`, the work, ShowIdle.
    void WhileBusy(const QString& text, const std::function<void()>& work);
    // The message, the page with the control, and the focus in it.
    void Refuse(const WriteRefusal& refusal);
    // In copy mode a name (or abbreviation) another class has is refused on leaving its box.
    void CheckUnique(QLineEdit& box, std::string ClassRecord::*field, const QString& taken);
    // Sets ClassesChanged before an edit or a removal changes the catalogue, keeping the
    // catalogue as it was last loaded or written for closing without saving.
    void MarkClassesChanged();
    // After a write that found CLASS.DAT changed by another program: asks whether to write
    // anyway and, if so, repeats `write` (with `busyText` shown) until it no longer finds a
    // change; the last status.
    WriteStatus AskToWriteAnyway(WriteStatus status, Overwrite what, const QString& busyText,
                                 const std::function<WriteStatus()>& write);
    // A school or sphere name typed on the spells page joins the catalogue's names.
    void AddNewName(QLineEdit& box, StringList& known, const QString& what,
                    void (SpellsPage::*show)(const QString&));

    AppContext& ctx_;
    QString jsonFolder_;          // where the last Import or Export went; "" before the first
    QWidget* pageArea_ = nullptr; // the one area the five frames share
    // A mouse press on a name list that has already run its click handler by changing the
    // selection; a press that changes nothing runs it from the pressed signal.
    QListWidget* pressedList_ = nullptr;
    bool pressChangedSelection_ = false;
    // The catalogue entry the spell template load last showed on the spells page, while a class
    // is being shown: when it is the class shown, the page already holds it.
    const ClassRecord* spellsShownFrom_ = nullptr;
    // What ClassesChanged stands for: the edits kept, and the names of the classes removed.
    int editsWaiting_ = 0;
    QStringList removalsWaiting_;
    // The catalogue's classes as last loaded or written, while ClassesChanged is set.
    std::vector<ClassRecord> saved_;
};

} // namespace zemrod

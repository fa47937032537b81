// Opening and saving the source and output windows: Open source file, Save source as, Save
// output as, and a file dropped on the window (opened like Open). The file dialogs sit behind
// FileDialogs so that tests can answer them.
#pragma once

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

class QFileDialog;

namespace quendrel {
class Messages;
class QtRichDocument;
}  // namespace quendrel

namespace quendrel::ui {

/// What the file commands need of the main window.
class FileWindow {
  public:
    virtual ~FileWindow() = default;
    virtual QtRichDocument& sourcewindow() = 0;  ///< InputMemo
    virtual QtRichDocument& outputwindow() = 0;  ///< RichOutput
    /// `currentdocument` is the output window.
    virtual bool outputcurrent() const = 0;
    /// `lastsourcefile`: the source file last opened.
    virtual std::string lastsourcefile() const = 0;
    /// A file was opened as the source: it becomes `lastsourcefile` and the source gets the focus.
    virtual void sourceopened(const std::string& path) = 0;
};

/// The window's open and save dialogs. Each keeps its folder and last name for the run.
class FileDialogs {
  public:
    struct Choice {
        std::string path;  ///< UTF-8
        int filter = 0;    ///< the chosen filter, counted from 0
    };
    virtual ~FileDialogs() = default;
    virtual std::optional<Choice> openfile(const QString& title, const QStringList& filters) = 0;
    /// `preset` (may be empty) is offered as the name; otherwise the last one chosen.
    virtual std::optional<Choice> savefile(const QString& title, const QStringList& filters,
                                           const QString& preset) = 0;
};

/// The platform's file dialogs. The save dialog does not ask about overwriting: the command does.
class QtFileDialogs final : public FileDialogs {
  public:
    explicit QtFileDialogs(QWidget* parent);
    ~QtFileDialogs() override;
    std::optional<Choice> openfile(const QString& title, const QStringList& filters) override;
    std::optional<Choice> savefile(const QString& title, const QStringList& filters,
                                   const QString& preset) override;

  private:
    QFileDialog& opendialog();
    QFileDialog& savedialog();

    QWidget* parent_;
    std::unique_ptr<QFileDialog> open_, save_;
};

/// The file commands on the window's two documents.
class FileCommands : public QObject {
    Q_OBJECT
  public:
    /// Files dropped on `window` or either text window open as the source.
    FileCommands(QWidget& window, std::unique_ptr<FileWindow> host, FileDialogs& dialogs,
                 Messages& messages);
    /// Tests answer the dialogs themselves.
    void setdialogs(FileDialogs& dialogs) { dialogs_ = &dialogs; }

    /// Openfile1Click: asks for a file and opens it as the source.
    void Openfile1Click();
    /// SavesourceasClick: saves `currentdocument`.
    void SavesourceasClick();
    /// SaveoutputasClick: saves the output window.
    void SaveoutputasClick();
    /// Loads a file into the source window as Open does after its dialog; false when it could
    /// not be read (the user has been told).
    bool opensourcefile(const std::string& path);
    /// Clear: the source no longer holds the file that was cut.
    void forgetcutfile() { cut_.reset(); }

  protected:
    /// Files dropped on the window or either text window open as the source.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void saveas(bool output);

    /// The file last opened as the source when it held more than the window: saving over it
    /// would replace it with less.
    struct CutFile {
        std::string path;
        long long characters = 0;  ///< what the file holds
    };
    std::optional<CutFile> cut_;
    std::unique_ptr<FileWindow> host_;
    FileDialogs* dialogs_;
    Messages& messages_;
};

}  // namespace quendrel::ui

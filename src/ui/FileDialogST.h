#pragma once
// A small file-dialog object that is not a window: it runs the program's open or save dialog, or
// its folder browser, and hands back the path chosen and its pieces (drive, folder, name,
// extension). A multiple selection is walked name by name. No window creates one yet.

#include <QString>
#include <QStringList>

class IFileDialogs;
class QWidget;

enum FileDialogFlag : unsigned {
    OFN_ALLOWMULTISELECT = 0x200,
    OFN_EXPLORER = 0x80000,
};

class CFileDialogST {
public:
    // A position in a multiple selection; -1 after the last name.
    using Position = int;

    // dialogs must outlive the object. The flags always get OFN_EXPLORER.
    CFileDialogST(IFileDialogs& dialogs, bool openFileDialog, const char* defaultExtension, const QString& fileName,
                  unsigned flags, const char* filter, QWidget* parent = nullptr);
    explicit CFileDialogST(IFileDialogs& dialogs);
    virtual ~CFileDialogST() = default;

    // IDOK when a file was chosen, IDCANCEL otherwise (the buffers then stay as they were).
    virtual int DoModal();

    QString GetPathName() const;
    QString GetFileName() const { return m_szFileTitle; }
    QString GetFileTitle() const;
    QString GetFileExt() const;
    QString GetFolderPart() const;
    QString GetDrivePart() const;

    Position GetStartPosition() const;
    QString GetNextPathName(Position& position) const;

    int BrowseForFolder(const QString& title, const QString& startFolder, unsigned flags, QWidget* parent = nullptr);
    QString GetBrowsedFolder() const { return m_szBrowsedFolder; }

    unsigned Flags() const { return m_nFlags; }
    bool IsOpenFileDialog() const { return m_bOpenFileDialog; }

private:
    struct PathParts {
        QString drive, folder, name, ext;
    };
    // The path as drive ("C:"), folder (up to its last separator), name and extension (with
    // its dot); either separator counts.
    static PathParts Split(const QString& path);

    IFileDialogs& m_Dialogs;
    int m_bOpenFileDialog = 1;
    const char* m_pDefaultExt = nullptr;
    const char* m_pFilter = nullptr;
    QWidget* m_pParent = nullptr;
    unsigned m_nFlags = OFN_EXPLORER;
    // The dialog's file buffer: one path, or for a multiple selection the folder and the names,
    // each followed by a NUL.
    QString m_szFile;
    QString m_szFileTitle;
    QString m_szBrowsedFolder;
};

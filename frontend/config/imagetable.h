#pragma once

#include "configpaths.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The three image tables (immZBQ8147.csv, backZBQ8147.csv, back2ZBQ8147.csv) and the picture
// folder. Serves MainWindow::getImage and MainWindow::getListFileImg.
class ImageTable
{
public:
    static constexpr int MinimumImages = 3500;
    static constexpr int DisabledImageNumber = 3026;

    struct Paths
    {
        QString imm = ConfigPaths::full(ConfigPaths::immPath());
        QString back = ConfigPaths::full(ConfigPaths::backPath());
        QString back2 = ConfigPaths::full(ConfigPaths::back2Path());
        QString imageFolder = ConfigPaths::imageFolder(); // machine path with the final "/"
        QString builtInImm = ConfigPaths::builtInImm();
        QString builtInBack = ConfigPaths::builtInBack();
        QString builtInBack2 = ConfigPaths::builtInBack2();
    };

    struct Result
    {
        QStringList imagePaths; // picture n is element n; at least 3500 entries
        QString startupText;    // start-up lines of the tables read from their built-in copies
    };

    static Result read();
    static Result read(const Paths &paths);

    // Names of the regular files of the folder derived from path: path cut before its last
    // "/", once more when sameFolder is false, then "/Image". Sorted by name ignoring case.
    // path is a machine path; the folder is listed through Locations::path().
    static QStringList getListFileImg(const QString &path, bool sameFolder);

    // The picture folder's listing indexed once by lower-case name (the first listed file of
    // each name), so a table row costs one look-up whatever the folder holds.
    using FolderIndex = QHash<QString, QString>;
    static FolderIndex indexFolder(const QStringList &listing);

    // The folder match of a name from a theme table: the listed file with the same name
    // ignoring case, else the placeholder (or fallback when given).
    static QString matchFolder(const QString &name, const FolderIndex &index,
                               const QString &folder, const QString &fallback);

    // Whether the path (a file path as the tables give it, after the locations root, or an
    // embedded picture) is a picture a control can show: a file that reads as a picture, not
    // the empty placeholder the tables give a number they do not reach.
    static bool hasPicture(const QString &path);

    // Bounds-checked lookup: the empty path (no picture) for a number outside the list.
    static QString image(const QStringList &imagePaths, int number);
};

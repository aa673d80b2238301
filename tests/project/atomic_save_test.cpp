// Saving replaces the old file only when the whole new file is written.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include "full_disk.h"
#include "project_test_support.h"

namespace dewvane {
namespace {

// Each test starts from a file holding the one-point project old_; changed_ adds a second point,
// so the old and new bytes always differ.
class AtomicSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath("design.dewvane");
        old_.points.push_back({.name = "OA", .state = StartupState(), .mix = {}});
        WriteProjectFile(path_, old_);
        changed_ = old_;
        changed_.points.push_back({.name = "RA", .state = StartupState(), .mix = {}});
    }
    QByteArray Contents(const QString& path) const
    {
        QFile file(path);
        // Returns a marker instead of empty bytes when the file cannot be read, so a missing file
        // can never match expected contents.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    QTemporaryDir dir_;
    QString path_;
    Project old_;
    Project changed_;
};

TEST_F(AtomicSave, a_save_replaces_the_file)
{
    WriteProjectFile(path_, changed_);
    EXPECT_EQ(Contents(path_), ProjectBytes(changed_));
}

TEST_F(AtomicSave, an_interrupted_save_leaves_the_old_file_whole)
{
    // Cancelling the QSaveFile before the commit makes the commit fail, the same path a save that
    // breaks off mid-write takes.
    const auto interrupt = [](QSaveFile& file) { file.cancelWriting(); };
    try {
        WriteFileAtomically(path_, ProjectBytes(changed_), interrupt);
        ADD_FAILURE() << "the save succeeded";
    } catch (const ProjectFileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot save \"" + path_.toStdString() + "\": the save was interrupted; the file is unchanged");
    }
    EXPECT_EQ(Contents(path_), ProjectBytes(old_));
    // Only the original file remains, so no temporary file from the cancelled save was left in the
    // folder.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"design.dewvane"});
}

// A small file is held in the write buffer until the commit, a large one is written at once:
// both fail with the system's reason and leave the old file.
TEST_F(AtomicSave, a_save_on_a_full_disk_gives_the_reason_and_leaves_the_old_file_whole)
{
    Project large = changed_;
    // 400 extra points push the bytes past 64 KiB, the large case from the comment above.
    for (int i = 0; i < 400; ++i)
        large.points.push_back({.name = "P" + std::to_string(i), .state = StartupState(), .mix = {}});
    ASSERT_GT(ProjectBytes(large).size(), 64 * 1024);
    for (const Project* project : {&changed_, &large}) {
        SCOPED_TRACE(project->points.size());
        try {
            // The limit lives only inside the try; it is lifted while the exception unwinds,
            // before the checks and the next project run.
            const test::FullDisk full;
            WriteProjectFile(path_, *project);
            ADD_FAILURE() << "the save succeeded";
        } catch (const ProjectFileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Cannot save \"" + path_.toStdString() + "\": " + test::FullDiskReason());
        }
        EXPECT_EQ(Contents(path_), ProjectBytes(old_));
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"design.dewvane"});
    }
}

TEST_F(AtomicSave, a_save_into_a_missing_folder_fails_and_creates_nothing)
{
    const QString path = dir_.filePath("gone/design.dewvane");
    // The folder "gone" does not exist, so there is nowhere to create the file.
    EXPECT_THROW(WriteProjectFile(path, changed_), ProjectFileError);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(Contents(path_), ProjectBytes(old_));
}

TEST_F(AtomicSave, a_save_over_a_folder_fails_and_leaves_it)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.dewvane"));
    const QString path = dir_.filePath("folder.dewvane");
    EXPECT_THROW(WriteProjectFile(path, changed_), ProjectFileError);
    // A directory already holds the name; the save must fail and leave that directory in place.
    EXPECT_TRUE(QFileInfo(path).isDir());
}

} // namespace
} // namespace dewvane

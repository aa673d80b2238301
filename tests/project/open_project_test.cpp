// Opening a project reads regular files only: a named pipe would block the program until some
// other program writes to it, and a device may never end.
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "project_io.h"
#include "project_pipe.h"

namespace dewvane {
namespace {

std::string OpenError(const QString& path)
{
    try {
        OpenProject(path);
    } catch (const ProjectFileError& error) {
        return error.what();
    }
    return "(opened)";
}

TEST(OpenProject, a_named_pipe_is_refused_unread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pipe.dewvane");
    const test::ProjectPipe pipe(path.toStdString());
    ASSERT_TRUE(pipe.Made());
    EXPECT_EQ(OpenError(path), "Cannot open \"" + path.toStdString() + "\": it is not a regular file");
}

TEST(OpenProject, a_device_is_refused)
{
    EXPECT_EQ(OpenError("/dev/zero"), "Cannot open \"/dev/zero\": it is not a regular file");
}

TEST(OpenProject, a_link_to_a_project_opens)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("design.dewvane");
    WriteProjectFile(path, Project{});
    const QString link = dir.filePath("link.dewvane");
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_EQ(OpenProject(link), OpenProject(path));
}

} // namespace
} // namespace dewvane

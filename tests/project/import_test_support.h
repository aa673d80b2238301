// Helpers of the import tests: files written into a temporary folder, and the Chicago weather
// file.
#pragma once

#include <string>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dewvane::test {

inline QString ChicagoWeatherFile()
{
    return QStringLiteral(DEWVANE_TEST_DATA "/USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw");
}

class ScratchFiles {
public:
    // Writes bytes as they are (no line-end translation) and returns the path.
    QString Write(const std::string& name, const std::string& bytes)
    {
        const QString path = dir_.filePath(QString::fromStdString(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    QString Path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)); }

private:
    QTemporaryDir dir_;
};

// Relative comparison for values computed by hand in double from the file's numbers: the
// program rounds its steps to float.
inline ::testing::AssertionResult NearRelative(const char* actualExpr, const char*, double actual,
                                               double expected)
{
    if (std::abs(actual - expected) <= 1e-5 * std::abs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actualExpr << " is " << actual << ", expected " << expected;
}

} // namespace dewvane::test

#define EXPECT_NEAR_REL(actual, expected) \
    EXPECT_PRED_FORMAT2(::dewvane::test::NearRelative, actual, expected)

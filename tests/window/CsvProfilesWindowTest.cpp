/*
 * Tests the CSV profiles window against a temporary folder. The window lists the user's *.csvmap
 * files ahead of the built-in profiles, copies a built-in profile into the folder, asks before
 * replacing a copy, and says why a copy failed. Each test builds a TfmCsvProfiles over Folder(),
 * which the fixture never creates, so a test starts with a missing folder unless it makes one. The
 * helpers find child widgets by object name and read or pick list entries by their shown text.
 * Message boxes and opened URLs land in FRecorded, whose Answer field sets the reply to any
 * question the window asks.
 */
#include "workspace/TRecordingUserInterface.h"

#include "localisation/TScopedTranslatableTexts.h"
#include "window/TfmCsvProfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one; tests that compare against a resource first assert that the resource is not empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper only leaves this helper on failure; the calling test carries on
// after the fatal failure is recorded.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class CsvProfilesWindowTest : public ::testing::Test
{
protected:
    // findChild searches all descendants for the object name; a missing control is reported as a
    // non-fatal failure naming it, and the null pointer is still returned to the caller.
    template <typename T> static T *control(const QWidget &window, const char *name)
    {
        T *found = window.findChild<T *>(QLatin1StringView(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Collects every row's text in display order, with the "(yours)" or "(built in)" suffix the
    // window adds.
    static QStringList listed(const QWidget &window)
    {
        const auto *list = control<QListWidget>(window, "lvProfiles");
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }

    // Requires exactly one exact match, so a duplicate entry fails here rather than picking one;
    // setting the current item runs the window's selection handling, which is what enables or
    // disables the copy button.
    static void select(const QWidget &window, const QString &text)
    {
        auto *list = control<QListWidget>(window, "lvProfiles");
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.front());
    }

    // The folder lies inside the temporary directory, and the space in its name checks that paths
    // with spaces are handled.
    QString Folder() const { return FFolder.filePath(u"CSV Mappings"_s); }

    QTemporaryDir FFolder;
    TScopedTranslatableTexts FTexts;
    TScopedRecordingUserInterface FUserInterface;
    // Bound after FUserInterface because members are initialised in declaration order, so the
    // recording object already exists.
    TRecordingUserInterface &FRecorded = FUserInterface.Recorded();
};

// One readable user profile and one without a Name; both are listed, ahead of the five built-in
// profiles.
TEST_F(CsvProfilesWindowTest, ListsTheUsersProfilesThenTheBuiltInOnes)
{
    QDir().mkpath(Folder());
    write(Folder() + u"/meine-bank.csvmap"_s, "[Profile]\nName = Meine Bank\nFormat = 1\n");
    // Listed by its file's name, so that the user finds it to mend it.
    write(Folder() + u"/zz-broken.csvmap"_s, "[Profile]\nFormat = 1\nColour = blue\n");

    TfmCsvProfiles window(Folder());
    window.show();
    EXPECT_EQ(listed(window),
        (QStringList { u"Meine Bank (yours)"_s, u"zz-broken (yours)"_s,
            u"Credit card with charges positive (built in)"_s, u"Dutch current account (built in)"_s,
            u"German savings bank (built in)"_s, u"Multi-currency app account (built in)"_s,
            u"North American split columns (built in)"_s }));
    // The first built-in profile is chosen; only built-in ones can be copied.
    auto *copy = control<QPushButton>(window, "btCopyProfile");
    // Row 2 is the first built-in entry, because the two user profiles come first.
    EXPECT_EQ(control<QListWidget>(window, "lvProfiles")->currentRow(), 2);
    EXPECT_TRUE(copy->isEnabled());
    select(window, u"Meine Bank (yours)"_s);
    EXPECT_FALSE(copy->isEnabled());
}

// The folder does not exist before the click: the button makes it, then hands a file URL for it to
// the recording user interface.
TEST_F(CsvProfilesWindowTest, OpensTheFolderItMakesWhenMissing)
{
    TfmCsvProfiles window(Folder());
    window.show();
    QTest::mouseClick(control<QPushButton>(window, "btOpenFolder"), Qt::LeftButton);
    EXPECT_TRUE(QFileInfo(Folder()).isDir());
    EXPECT_EQ(FRecorded.Opened, QList<QUrl> { QUrl::fromLocalFile(Folder()) });
}

// The copy takes the built-in profile's file name and is compared with the resource it came from,
// byte for byte.
TEST_F(CsvProfilesWindowTest, CopiesABuiltInProfileByteForByteAndReplacesAFileOnlyWhenTold)
{
    TfmCsvProfiles window(Folder());
    window.show();
    const QString copied = Folder() + u"/german-savings-bank.csvmap"_s;
    const QByteArray builtIn = contents(u":/csvmap/german-savings-bank.csvmap"_s);
    ASSERT_FALSE(builtIn.isEmpty());

    select(window, u"German savings bank (built in)"_s);
    QTest::mouseClick(control<QPushButton>(window, "btCopyProfile"), Qt::LeftButton);
    EXPECT_EQ(contents(copied), builtIn);
    EXPECT_TRUE(FRecorded.Messages.empty());
    // The label shows the path with the platform's separators, as a user would type it.
    EXPECT_EQ(control<QLabel>(window, "laCopied")->text(), u"Copied to "_s + QDir::toNativeSeparators(copied));
    // After copying, the new file is listed at the top as the user's, while the selection stays on
    // the built-in entry that was copied.
    EXPECT_EQ(listed(window).front(), u"German savings bank (yours)"_s);
    EXPECT_EQ(control<QListWidget>(window, "lvProfiles")->currentItem()->text(), u"German savings bank (built in)"_s);

    // The user's changed copy stays unless they say Yes.
    write(copied, "# changed\n" + builtIn);
    control<QLabel>(window, "laCopied")->clear();
    // No first, then Yes: both clicks must ask the same question with No as the default, and only
    // No leaves the changed file and an empty label.
    for (const TMessageResult answer : { TMessageResult::No, TMessageResult::Yes }) {
        FRecorded.Answer = answer;
        QTest::mouseClick(control<QPushButton>(window, "btCopyProfile"), Qt::LeftButton);
        ASSERT_FALSE(FRecorded.Messages.empty());
        const TShownMessage &question = FRecorded.Messages.back();
        EXPECT_EQ(question.Text,
            u"german-savings-bank.csvmap is already in your profiles folder, "_s + QDir::toNativeSeparators(Folder())
                + u".\n\nReplace it?"_s);
        EXPECT_EQ(question.Icon, TMessageIcon::Question);
        EXPECT_EQ(question.Buttons, TMessageButtons::YesNo);
        EXPECT_EQ(question.DefaultButton, TMessageResult::No);
        if (answer == TMessageResult::No) {
            EXPECT_EQ(contents(copied), "# changed\n" + builtIn);
            EXPECT_TRUE(control<QLabel>(window, "laCopied")->text().isEmpty());
        }
    }
    // After Yes the changed file is back to the built-in bytes, and exactly two messages show that
    // the first copy asked nothing.
    EXPECT_EQ(contents(copied), builtIn);
    EXPECT_EQ(FRecorded.Messages.size(), 2U);
}

TEST_F(CsvProfilesWindowTest, SaysWhyAProfileCannotBeCopied)
{
    // A folder that cannot be made: a file stands where it would go.
    write(FFolder.filePath(u"not-a-folder"_s), "x");
    // Making this folder fails because a regular file occupies one of its path components.
    const QString folder = FFolder.filePath(u"not-a-folder/CSV Mappings"_s);
    TfmCsvProfiles window(folder);
    window.show();
    select(window, u"Dutch current account (built in)"_s);
    QTest::mouseClick(control<QPushButton>(window, "btCopyProfile"), Qt::LeftButton);

    ASSERT_EQ(FRecorded.Messages.size(), 1U);
    const TShownMessage &message = FRecorded.Messages.front();
    const QString prefix
        = u"Cannot save to "_s + QDir::toNativeSeparators(folder + u"/dutch-current-account.csvmap"_s) + u": "_s;
    // The text must name the target path and go on past ": " with a reason, so an empty reason
    // fails.
    EXPECT_TRUE(message.Text.startsWith(prefix) && message.Text.size() > prefix.size()) << message.Text.toStdString();
    EXPECT_EQ(message.Icon, TMessageIcon::Warning);
    EXPECT_TRUE(control<QLabel>(window, "laCopied")->text().isEmpty());
    // Five entries are the built-in profiles alone: the failed copy added no user profile.
    EXPECT_EQ(listed(window).size(), 5);
}

} // namespace

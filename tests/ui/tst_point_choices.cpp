// The Points window's choice boxes share one list of point names and size themselves from the
// widest name alone: after any sequence of changes each box must be exactly as large as a plain
// adjusting box holding the same names, and keep its choice by position.
#include <QComboBox>
#include <QTest>
#include <QWidget>

#include "point_choices.h"

using namespace dewvane;

// Each test builds a bare parent window holding one shared PointChoices and boxes made on it;
// SetNames on the shared list is what changes every box.
class PointChoicesTest : public QObject {
    Q_OBJECT

private slots:
    void box_is_sized_as_a_box_holding_every_name_data()
    {
        // Each row is a sequence of name lists applied one after another, so each step is checked
        // against the state the step before left.
        QTest::addColumn<QList<QStringList>>("steps");
        QTest::newRow("grows from none")
            << QList<QStringList>{{}, {"P1"}, {"P1", "P2"}, {"P1", "P2", "P3"}};
        QTest::newRow("a wider name added")
            << QList<QStringList>{{"i", "l"}, {"i", "l", "WWWWWW"}, {"i", "l", "WWWWWW", "mm"}};
        // Equal lengths with very different glyph widths, then the same names in reverse order, so
        // the widest name must be found by measured width, not by length or position.
        QTest::newRow("same length, different glyphs")
            << QList<QStringList>{{"iiiiii", "MMMMMM"}, {"MMMMMM", "iiiiii"}};
        // The widest name becomes short, so the box must shrink as well as grow.
        QTest::newRow("the widest renamed narrower")
            << QList<QStringList>{{"A", "Outdoor air", "B"}, {"A", "OA", "B"}};
        // Ends with no names, where the box must again match the plain box's empty size.
        QTest::newRow("the widest removed, then all")
            << QList<QStringList>{{"Return air", "Mix"}, {"Mix"}, {}};
        // 3000 names, then the first 999 of them, then all 3000 again.
        QTest::newRow("many names")
            << [] {
                   QStringList names;
                   for (int i = 1; i <= 3000; ++i) names << QStringLiteral("P%1").arg(i);
                   QStringList fewer = names.mid(0, 999);
                   return QList<QStringList>{names, fewer, names};
               }();
    }

    void box_is_sized_as_a_box_holding_every_name()
    {
        QFETCH(QList<QStringList>, steps);
        QWidget window;
        PointChoices choices(&window);
        auto* box = new PointChoiceBox(&choices, &window);
        auto* plain = new QComboBox(&window);
        // The plain box is the reference: it sizes itself from every item and is never narrower
        // than four characters, which is what sets its size at the empty steps.
        plain->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        plain->setMinimumContentsLength(4);
        for (const QStringList& names : steps) {
            choices.SetNames(names);
            plain->clear();
            plain->addItems(names);
            // The count shows the box holds every name, not only the widest one it sizes from.
            QCOMPARE(box->count(), names.size());
            QCOMPARE(box->sizeHint(), plain->sizeHint());
            QCOMPARE(box->minimumSizeHint(), plain->minimumSizeHint());
        }
        // A font change after the last step must show in the size hint too, so a width measured
        // with the old font cannot stay in use.
        QFont bigger = box->font();
        bigger.setPointSize(bigger.pointSize() + 6);
        box->setFont(bigger);
        plain->setFont(bigger);
        QCOMPARE(box->sizeHint(), plain->sizeHint());
    }

    void choices_kept_by_position_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("kept");
        // The choice is kept by index, so a new name after it changes nothing.
        QTest::newRow("names added at the end") << QStringList{"A", "B", "C"} << 2
                                                << QStringList{"A", "B", "C", "D"} << 2;
        // Index 2 is kept though the name at 0 changed, so choices follow positions, not names.
        QTest::newRow("a name before it renamed") << QStringList{"A", "B", "C"} << 2
                                                  << QStringList{"Z", "B", "C"} << 2;
        // With only two names, index 2 no longer exists and the box falls back to 0.
        QTest::newRow("its position gone") << QStringList{"A", "B", "C"} << 2
                                           << QStringList{"A", "B"} << 0;
    }

    void choices_kept_by_position()
    {
        QFETCH(QStringList, before);
        QFETCH(int, chosen);
        QFETCH(QStringList, after);
        QFETCH(int, kept);
        QWidget window;
        PointChoices choices(&window);
        auto* first = new PointChoiceBox(&choices, &window);
        auto* second = new PointChoiceBox(&choices, &window);
        choices.SetNames(before);
        first->setCurrentIndex(chosen);
        // A second box on the same list must keep its own index, 1, independently of the first
        // box's choice.
        second->setCurrentIndex(1);
        choices.SetNames(after);
        QCOMPARE(first->currentIndex(), kept);
        QCOMPARE(second->currentIndex(), 1);
        // QStringList::value gives the new list's name at kept, so the box must show the new
        // names, not the old ones.
        QCOMPARE(first->itemText(kept), after.value(kept));
    }
};

// QTEST_MAIN creates the application object the combo boxes need.
QTEST_MAIN(PointChoicesTest)
#include "tst_point_choices.moc"

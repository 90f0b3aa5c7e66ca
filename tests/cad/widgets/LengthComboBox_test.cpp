/*
 * Checks the item texts and selected index that FillLengthComboBox leaves in an empty box and in
 * one filled before. Lengths are integers with 1000000 for 1 mm; the flag gives mm texts when
 * true, mil when false. The texts depend on the default locale, so the fixture sets it before a
 * test and restores it afterwards.
 */
#include "cad/widgets/LengthComboBox.h"

#include "cad/routines/Enumerations.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

class LengthComboBoxTest : public testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(m_previous); }

    static QStringList items(const QComboBox& combo) {
        QStringList result;
        for (int i = 0; i < combo.count(); ++i)
            result << combo.itemText(i);
        return result;
    }

    // Constructed before SetUp runs, so it holds the default locale from before the change.
    QLocale m_previous;
    QComboBox m_combo;
};

} // namespace

TEST_F(LengthComboBoxTest, FreshBoxSelectsTheGivenLength) {
    FillLengthComboBox(&m_combo, 2500000, true);
    EXPECT_EQ(items(m_combo),
              (QStringList{"1.0 mm", "1.5 mm", "2.0 mm", "2.5 mm", "3.0 mm", "3.5 mm", "4.0 mm", "5.0 mm",
                           "6.0 mm", "7.0 mm", "8.0 mm", "9.0 mm", "10.0 mm"}));
    EXPECT_EQ(m_combo.currentIndex(), 3);
}

TEST_F(LengthComboBoxTest, LengthThatIsNoPresetSelectsNothing) {
    FillLengthComboBox(&m_combo, 2200000, true);
    EXPECT_EQ(m_combo.count(), 13);
    EXPECT_EQ(m_combo.currentIndex(), -1);
}

TEST_F(LengthComboBoxTest, RefillKeepsTheSelectedIndex) {
    FillLengthComboBox(&m_combo, 2500000, true);
    // Index 7 is 5.0 mm; a fresh box given 1000000 would select index 0.
    m_combo.setCurrentIndex(7);
    FillLengthComboBox(&m_combo, 1000000, false);
    EXPECT_EQ(m_combo.count(), 13);
    EXPECT_EQ(m_combo.currentIndex(), 7);
    EXPECT_EQ(m_combo.currentText(), LengthToShortDisplayStr(false, 5000000));
}

TEST_F(LengthComboBoxTest, MilPresetsAndGermanSeparator) {
    FillLengthComboBox(&m_combo, 1000000, false);
    EXPECT_EQ(m_combo.currentText(), "39 mil");

    // Needs a fresh box: m_combo would keep index 0 instead of selecting 1.5 mm at index 1.
    QComboBox german;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    FillLengthComboBox(&german, 1500000, true);
    EXPECT_EQ(german.currentText(), "1,5 mm");
    EXPECT_EQ(german.itemText(0), "1,0 mm");
}

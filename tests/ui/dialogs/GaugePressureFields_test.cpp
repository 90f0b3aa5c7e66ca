// The response pressure of the hydraulic pressure valves, as a user meets it: the relief valve, the reducing
// valve and the accumulator control block from the shipped library, placed on the drawing of the real main
// window and edited through "Eigenschaften..". The elements store it absolute, as the pipes compare with
// it; the field shows and takes it as the gauges show pressures, 1 bar lower, with its unit saying so.

#include "cad/widgets/FormatEdit.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "tests/support/ui/UserInput.h"
#include "tests/ui/dialogs/ShippedLibraryTestEnvironment.h"
#include "ui/dialogs/PropertyEditorDialog.h"

#include <QLabel>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct GaugeCase {
    const char* name;
    const char* entry;
    double shippedSetting;
};

class GaugePressureFields : public ShippedLibraryTest, public testing::WithParamInterface<GaugeCase> {
protected:
    // The relief or reducing valve that holds the setting: the element itself or the first inside it.
    static TLShape* settingHolder(TLShape* element) {
        if (element->metaObject()->indexOfProperty("ResponsePressure") >= 0)
            return element;
        return element->FindShape(&TLHyPressureReliefValve::staticMetaObject, -1);
    }

    struct Seen {
        QString shown;
        QString unit;
    };

    // Opens the selected element's dialog with "Eigenschaften..", notes what its response-pressure field
    // shows, types typed into it when given and confirms with Ok (else cancels).
    Seen editSelected(const QString& typed = {}) {
        Seen seen;
        AnswerModalDialog<TPropertyEditorDialogForm> answer([&](TPropertyEditorDialogForm* dialog) {
            auto* field = dialog->findChild<TFormatEdit*>(QStringLiteral("ResponsePressureEdit"));
            if (!field) {
                dialog->CancelButton()->click();
                return;
            }
            seen.shown = field->Text();
            if (const QLabel* unit = field->parentWidget()->findChild<QLabel*>())
                seen.unit = unit->text();
            if (typed.isEmpty()) {
                dialog->CancelButton()->click();
                return;
            }
            Retype(field, typed);
            dialog->OkButton()->click();
        });
        action("PropertyAction")->trigger();
        answer.Wait();
        return seen;
    }
};

TEST_P(GaugePressureFields, TheFieldShowsAndTakesGaugePressure) {
    const GaugeCase& c = GetParam();
    TLShape* element = placeFromSearch(QString::fromUtf8(c.entry));
    ASSERT_NE(element, nullptr) << c.entry;
    TLShape* holder = settingHolder(element);
    ASSERT_NE(holder, nullptr);
    const auto stored = [&] { return holder->property("ResponsePressure").toDouble(); };
    ASSERT_EQ(stored(), c.shippedSetting) << "the setting as the library stores it";

    Seen seen = editSelected();
    EXPECT_EQ(seen.shown, QString::number(c.shippedSetting - 1));
    EXPECT_EQ(std::fmod(c.shippedSetting - 1, 10.0), 0)
        << "a shipped setting reads as a round gauge pressure";
    EXPECT_EQ(seen.unit, QStringLiteral("bar (Überdruck)"));
    EXPECT_EQ(stored(), c.shippedSetting) << "cancelled";

    // The field's bounds, 0 to 100, hold for the pressure it shows.
    const struct {
        const char* typed;
        double stored;
        const char* shownAgain;
    } typings[] = {{"45", 46, "45"}, {"0", 1, "0"}, {"150", 101, "100"}};
    for (const auto& typing : typings) {
        SCOPED_TRACE(typing.typed);
        editSelected(QString::fromUtf8(typing.typed));
        EXPECT_EQ(stored(), typing.stored);
        EXPECT_EQ(editSelected().shown, QString::fromUtf8(typing.shownAgain));
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedData, GaugePressureFields,
                         testing::Values(GaugeCase{"ReliefValve", "Druckbegrenzungsventil", 31},
                                         GaugeCase{"ReducingValve", "Druckminderventil", 31},
                                         GaugeCase{"AccumulatorControlBlock", "Speichersteuerblock", 61}),
                         [](const testing::TestParamInfo<GaugeCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace

#include "ui/reports/afisare_raport.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(TextSesiune, NamesTheTerminalAndTheSpanOfTheSession) {
    const struct {
        SesiuneInLista sesiune;
        const char* text;
    } cazuri[] = {
        {{1, "casa-1", "2027-01-03 08:00:00", "2027-01-03 23:10:59"},
         "casa-1 · 03.01 08:00 – 23:10"},
        {{2, "bar", "2027-01-03 22:00:00", "2027-01-04 02:15:00"},
         "bar · 03.01 22:00 – 04.01 02:15"},
        {{3, "casa-1", "2027-01-04 08:00:00", ""}, "casa-1 · 04.01 08:00 – deschisă"},
        // A moment of another shape is shown as it is, never cut where it has no such places.
        {{4, "casa-1", "azi", "2027-01-04"}, "casa-1 · azi – 2027-01-04"},
    };
    for (const auto& caz : cazuri) {
        EXPECT_EQ(textSesiune(caz.sesiune), caz.text);
    }
}

}  // namespace
}  // namespace velmora

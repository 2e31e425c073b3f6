#include "ui/shell/titlu_fereastra.h"

#include <gtest/gtest.h>

namespace velmora::ui {
namespace {

TEST(TitluFereastra, NumesteBazaPartajataFaraParola) {
    EXPECT_EQ(titluFereastra("sqlite:velmora.db"), "Velmora");
    EXPECT_EQ(titluFereastra("postgres://casier:s3cret@10.0.0.5:5432/velmora"),
              "Velmora — velmora@10.0.0.5:5432");
    EXPECT_EQ(titluFereastra("host=db.local dbname=restaurant password=s3cret"),
              "Velmora — restaurant@db.local");
}

}  // namespace
}  // namespace velmora::ui

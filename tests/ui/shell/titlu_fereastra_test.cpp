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
    // libpq would read the password's halves as a port and a database name: the title names
    // nothing rather than a piece of it.
    EXPECT_EQ(titluFereastra("postgresql://casier:Jqx7/Wvz4@db.local/velmora"), "Velmora");
}

}  // namespace
}  // namespace velmora::ui

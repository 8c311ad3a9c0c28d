// The names of the graphics ways: the list the messages show holds exactly the names accepted.
#include "render/graphics_way.h"

#include <gtest/gtest.h>

#include "app/options.h"

namespace quentaro {
namespace {

TEST(GraphicsWayNames, TheListNamesEveryAcceptedWay) {
    EXPECT_EQ(graphicsRequestNameList(), "auto, kitty, iterm, sixel or cells");
    for (const char* name : {"auto", "kitty", "iterm", "sixel", "cells"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(graphicsRequestNamed(name).has_value());
        EXPECT_EQ(parseOptions({"--graphics", name}).options.graphics, name);
    }
}

TEST(GraphicsWayNames, AnUnknownWayIsRefusedWithTheList) {
    EXPECT_EQ(parseOptions({"--graphics", "braille"}).error,
              "--graphics takes auto, kitty, iterm, sixel or cells, not 'braille'");
}

}  // namespace
}  // namespace quentaro

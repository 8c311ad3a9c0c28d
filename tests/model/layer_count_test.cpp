// The one range check of the layer count, which the computations and the display rely on.
#include "model/layer_count.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quentaro {
namespace {

TEST(LayerCount, OneToFourPassAndAnythingElseIsAFaultOfTheProgram) {
    for (std::int16_t count : {-1, 0, 1, 2, 3, 4, 5, 32767}) {
        SCOPED_TRACE(count);
        LayerModel model;
        model.layerCount = count;
        if (count >= 1 && count <= 4)
            EXPECT_EQ(checkedLayerCount(model), count);
        else
            EXPECT_THROW(checkedLayerCount(model), std::out_of_range);
    }
}

}  // namespace
}  // namespace quentaro

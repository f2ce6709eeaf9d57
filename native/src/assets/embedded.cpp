/*
 * Builds the asset table from the embedded records on the first call and hands out that same table
 * afterwards.
 */
#include "assets/asset_table.hpp"

namespace kestrova::assets {

const AssetTable& embedded_assets() {
    static const AssetTable table(embedded_asset_records());
    return table;
}

}  // namespace kestrova::assets

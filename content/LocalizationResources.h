#pragma once

namespace content {

// The game reads its texts from "Assetbundle/DataTable/Localization"; the file lives at
// DataTable/Localization.csv beside the other tables.
void RegisterLocalization();

}  // namespace content

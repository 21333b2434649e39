#pragma once

#include "firmwarefile.h"

class FlashMap;

// The board's own firmware file: S2 records placed through the flash map, the identity in the
// S0 record. The whole file is checked before the map holds anything a run could send: a file
// that does not read, a line that is no S-record, an S2 record that is malformed or has a
// wrong sum, a record running past its 64 KB block, or a file without any record for the map
// is refused with a text, and the map is left empty. Other record types and addresses outside
// the map are passed over.
class MhxFile
{
public:
    // Fills the map's image, masks, data ends and row total (allocating the image).
    static FirmwareRead openMHX(const QString &path, FlashMap &map);
};

// Stand-ins (see StandIns.h): the boxes of texts, hatches, solids and leaders are not
// known yet, so nothing of them is culled.
#include "view/outline/StandIns.h"

namespace view_detail {

bool LocalBounds(const CText&, CWorldPoint*, CWorldPoint*) { return false; }
bool LocalBounds(const CHatch&, CWorldPoint*, CWorldPoint*) { return false; }
bool LocalBounds(const CSolid&, CWorldPoint*, CWorldPoint*) { return false; }
bool LocalBounds(const CLeader&, CWorldPoint*, CWorldPoint*) { return false; }

}  // namespace view_detail

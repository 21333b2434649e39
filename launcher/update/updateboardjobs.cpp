#include "updateboardjobs.h"

UpdateBoardJobs::~UpdateBoardJobs() = default;

// The files of a series made on the machine's cores: drawing and compressing a picture
// takes many times longer than writing it.
#pragma once
#include <functional>
#include <vector>

#include "tools/core/shown_image.h"
#include "tools/systems/output_file.h"

// `make` of each of `images`, in their order, made on as many threads as the machine has
// cores (`make` must allow that). A failure of making one is thrown once all are done, the
// first image's first.
std::vector<Bytes> made_in_parallel(const std::vector<ShownImage>& images,
                                    const std::function<Bytes(const ShownImage&)>& make);

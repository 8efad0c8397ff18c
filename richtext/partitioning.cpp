/*
 * Answers a position lookup that the cursor's span could not: the old index serves as a guess, its
 * two neighbours come next, a binary search last, and the result is stored as the new span.
 */
#include "richtext/partitioning.h"

namespace corvane::richtext {

int32_t Partitioning::partitionOfUncached(int32_t position) const {
  const int32_t count = partitions();
  int32_t found = 0;
  if (count > 1) {
    // Removals or clear() can leave the old index past the end.
    const int32_t guess = cursor_.index < count ? cursor_.index : count - 1;
    if (holds(guess, position, count))
      found = guess;
    else if (guess + 1 < count && holds(guess + 1, position, count))
      found = guess + 1;
    else if (guess > 0 && holds(guess - 1, position, count))
      found = guess - 1;
    else
      found = search(position);
  }
  cursor_.version = version_;
  cursor_.index = found;
  cursor_.start = found == 0 ? std::numeric_limits<int32_t>::min() : startOf(found);
  cursor_.end = found == count - 1 ? std::numeric_limits<int32_t>::max() : startOf(found + 1);
  return found;
}

int32_t Partitioning::search(int32_t position) const {
  const int32_t last = partitions() - 1;
  // Appending works in the last partition: answer it without a search.
  if (position >= startOf(last)) return last;
  int32_t lower = 0;
  int32_t upper = last;
  while (lower < upper) {
    // Rounds up so that lower = middle always advances: from 3 and 4 it gives 4, where 3 would
    // loop forever.
    const int32_t middle = (upper + lower + 1) / 2;
    if (position < startOf(middle))
      upper = middle - 1;
    else
      lower = middle;
  }
  return lower;
}

}  // namespace corvane::richtext

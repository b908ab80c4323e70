// The program's journal.
#include "journal/engine/deal_book.h"

CDealBook g_dealBook;

CDealBook::CDealBook() = default;

CDealBook::~CDealBook() = default;

#include "LogHandlers.h"

void Handler::Handle(const LogRecord& record) {
    if (filter && filter->IsFiltered(record.level)) return;
    std::string text = formatter ? formatter->Format(record) : record.message;
    Output(text, record.level);
}

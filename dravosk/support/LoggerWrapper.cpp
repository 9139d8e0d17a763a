#include "LoggerWrapper.h"

LoggerWrapper::~LoggerWrapper() {
    if (logger_) {
        logger_->Uninit();
        logger_->Release();
    }
}

void LoggerWrapper::Init() {
    if (logger_) initialized_ = logger_->Init(this);
}

void LoggerWrapper::Uninit() {
    if (!logger_) return;
    logger_->Uninit();
    initialized_ = false;
}

bool dvk_logger::GetFileConfig(LogFileConfig& out) {
    if (!fileConfig) return false;
    out = *fileConfig;
    return true;
}

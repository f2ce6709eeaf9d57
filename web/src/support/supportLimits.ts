// Sizes the support service accepts.
export const SUPPORT_MAX_FILE = 10 * 1024 * 1024;

// Phone and tablet detection from the browser's own description.

export function isMobileDevice(nav: { userAgent?: string; platform?: string; maxTouchPoints?: number } | undefined = globalThis.navigator): boolean {
  if (!nav) return false;
  if (/Android|webOS|iPhone|iPad|iPod|BlackBerry|IEMobile|Opera Mini/i.test(nav.userAgent ?? '')) return true;
  return /Mac/.test(nav.platform ?? '') && (nav.maxTouchPoints ?? 0) > 1;
}

// "Search printers": the installed printers, loaded when asked, with the default marked.
import { useState } from 'react';
import { getDefaultPrinter, getInstalledPrinters, type PrinterInfo } from '../dispatch/shellPrint';

export interface FoundPrinter extends PrinterInfo { isDefault: boolean }

export function usePrinterSearch(onError?: (e: unknown) => void) {
  const [found, setFound] = useState<FoundPrinter[]>([]);
  const [searching, setSearching] = useState(false);
  const [searched, setSearched] = useState(false);
  async function search() {
    setSearching(true);
    try {
      const [list, def] = await Promise.all([getInstalledPrinters(), getDefaultPrinter().catch(() => '')]);
      setFound(list.map((p) => ({ ...p, isDefault: p.is_default === true || (!!def && p.name === def) })));
    } catch (e) {
      onError?.(e);
      setFound([]);
    } finally {
      setSearching(false);
      setSearched(true);
    }
  }
  return { found, searching, searched, search };
}

/** A printer's status worth showing: anything but the usual "Normal" or "Ready". */
export const shownStatus = (status: unknown) => {
  const s = typeof status === 'string' ? status.trim() : '';
  return s && !/^(normal|ready)$/i.test(s) ? ` (${s})` : '';
};

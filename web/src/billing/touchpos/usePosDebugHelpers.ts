// Helpers support asks a shop to run in the console while the touch screen is open.
import { useEffect } from 'react';
import type { ProductRecord } from '../../products/productRecord';

export function usePosDebugHelpers(products: ProductRecord[]): void {
  useEffect(() => {
    const w = window as unknown as { debugTouchPOS?: unknown };
    w.debugTouchPOS = {
      getSubCategories: (cat: string) => {
        const rows = products.filter((p) => String(p.category ?? '').trim().toLowerCase() === String(cat ?? '').trim().toLowerCase()).map((p) => ({ subCategory: p.subCategory ?? '', name: p.name }));
        console.log('[TouchPOS] Subcategories of', cat, rows);
        return rows;
      },
      checkDuplicates: () => {
        const seen = new Map<string, number>();
        for (const p of products) {
          const k = String(p.subCategory ?? '').trim().toLowerCase();
          if (k) seen.set(k, (seen.get(k) ?? 0) + 1);
        }
        const dups = [...seen.entries()].filter(([, n]) => n > 1).map(([k]) => k);
        console.log('[TouchPOS] Duplicate subcategory names', dups);
        return dups;
      },
    };
    return () => {
      delete w.debugTouchPOS;
    };
  }, [products]);
}

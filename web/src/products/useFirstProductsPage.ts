// The first rows of the products screen while the whole catalogue is still being read.
import { useEffect, useState } from 'react';
import type { CompanySettingsSource } from '../stores/companies';
import { readFirstProductsPage } from './firstPage';
import type { ListRow, ListTab } from './productList';

export function useFirstProductsPage(a: { storeId: string; settings: CompanySettingsSource | null; companyId: string | null | undefined; type: ListTab; loaded: boolean }): ListRow[] | null {
  const [rows, setRows] = useState<ListRow[] | null>(null);
  const { storeId, settings, companyId, type, loaded } = a;
  useEffect(() => {
    if (loaded) return;
    let live = true;
    readFirstProductsPage({ storeId, settings, companyId, type }).then((r) => live && setRows(r), () => live && setRows(null));
    return () => { live = false; };
  }, [storeId, settings, companyId, type, loaded]);
  return loaded ? null : rows;
}

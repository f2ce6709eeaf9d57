// Per-category return rules inside the Exchange & Return Rules card.
/* eslint-disable @typescript-eslint/no-explicit-any -- the policy is a free-form settings document */
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { ToastType } from '../core/events';
import { matchesCompanyScope } from '../stores/companies';
import { localDb } from '../sync/localDb';
import { useLiveQuery } from '../sync/useLiveQuery';
import { categoryDays, categoryTables, setCategoryAllowed, setCategoryDays, setSubcategoryAllowed, subcategoryAllowed, type CategoryRow } from './categoryValidity';
import { quietButton } from './ui';
import { Icon } from '../core/ui/Icon';
import '../products/texts';

type Obj = Record<string, any>;

export function CategoryValidityTable({ form, edit, store, activeCompanyId, showToast }: {
  form: Obj; edit: (key: string, value: unknown) => void; store: { id?: string; settings?: Obj | null } | null;
  activeCompanyId: string; showToast: (message: string, type?: ToastType) => void;
}) {
  const { t } = useTranslation();
  const [showDisabled, setShowDisabled] = useState(false);
  const products = useLiveQuery(async () => (await localDb.products.toArray()) as Obj[], []) ?? [];
  const mine = products.filter((p) => matchesCompanyScope(p.companyId ?? p.company_id, activeCompanyId, store?.settings ?? {}, store?.id));
  const policy: Obj = form.exchangePolicy ?? {};
  const tables = categoryTables(mine, policy);
  const setPolicy = (next: Obj) => edit('exchangePolicy', next);

  const table = (kind: 'sales' | 'service', rows: CategoryRow[]) => {
    const title = kind === 'sales' ? t('settingsCards.salesCategories') : t('settingsCards.serviceCategories');
    const fallback = kind === 'sales' ? tables.salesDefault : tables.serviceDefault;
    return (
      <div className="overflow-x-auto rounded-lg border border-gray-200">
        <div className="flex items-center justify-between bg-gray-50 px-3 py-2 text-sm font-semibold">
          <span><Icon name={kind === 'sales' ? 'shopping_cart' : 'build'} className="mr-1 align-[-0.2em] text-base" />{title}</span>
          <span className="text-xs text-gray-500">{t('settingsCards.itemsCount', { n: rows.length })}</span>
        </div>
        {rows.length === 0 ? (
          <p className="px-3 py-2 text-sm text-gray-500">{kind === 'sales' ? t('settingsCards.noSalesCategories') : t('settingsCards.noServiceCategories')}</p>
        ) : (
          <table aria-label={title} className="w-full text-sm">
            <thead><tr className="text-left text-xs text-gray-500">
              <th className="px-3 py-1">{t('settingsCards.colCategory')}</th><th className="px-3 py-1">{t('settingsCards.colAllow')}</th><th className="px-3 py-1">{t('settingsCards.colValidity')}</th>
            </tr></thead>
            <tbody>
              {rows.flatMap(({ category, subcategories }) => [
                <tr key={category} className="border-t border-gray-100">
                  <td className="px-3 py-1 font-medium">{category === 'General' ? t('products.general') : category}</td>
                  <td className="px-3 py-1">
                    <input type="checkbox" checked aria-label={`${category} ${t('settingsCards.colAllow')}`} title={t('settingsCards.categoryEnabled')}
                      onChange={() => { setPolicy(setCategoryAllowed(policy, category, false)); showToast(t('settingsCards.isDisabled', { name: category }), 'success'); }} />
                  </td>
                  <td className="px-3 py-1">
                    <input type="number" min={0} className="w-20 rounded border border-gray-300 px-2 py-0.5" aria-label={`${category} ${t('settingsCards.colValidity')}`}
                      value={categoryDays(policy, category, kind, fallback)} onChange={(e) => setPolicy(setCategoryDays(policy, category, kind, e.target.value))} /> {t('settingsCards.days')}
                  </td>
                </tr>,
                ...subcategories.map((sub) => {
                  const on = subcategoryAllowed(policy, category, sub);
                  return (
                    <tr key={`${category}/${sub}`} className="border-t border-gray-50 text-gray-600">
                      <td className="px-3 py-1 pl-6">↳ {sub}</td>
                      <td className="px-3 py-1">
                        <input type="checkbox" checked={on} aria-label={`${category} / ${sub} ${t('settingsCards.colAllow')}`}
                          title={on ? t('settingsCards.subAllowed') : t('settingsCards.subBlocked')}
                          onChange={(e) => { setPolicy(setSubcategoryAllowed(policy, category, sub, e.target.checked)); showToast(t(e.target.checked ? 'settingsCards.isEnabled' : 'settingsCards.isDisabled', { name: sub }), 'success'); }} />
                      </td>
                      <td className="px-3 py-1 text-xs italic">{t('settingsCards.inherits')}</td>
                    </tr>
                  );
                }),
              ])}
            </tbody>
          </table>
        )}
      </div>
    );
  };

  return (
    <div className="space-y-3">
      <h3 className="text-sm font-semibold">{t('settingsCards.categoryLogic')}</h3>
      {table('sales', tables.sales)}
      {table('service', tables.service)}
      {tables.disabled.length > 0 && (
        <div>
          <button type="button" className={quietButton} onClick={() => setShowDisabled((v) => !v)}>
            {t(showDisabled ? 'settingsCards.hideDisabled' : 'settingsCards.showDisabled', { n: tables.disabled.length })}
          </button>
          {showDisabled && (
            <ul className="mt-2 space-y-1">
              {tables.disabled.map((category) => (
                <li key={category}>
                  <label className="flex items-center gap-2 text-sm">
                    <input type="checkbox" checked={false} title={t('settingsCards.categoryDisabled')}
                      onChange={() => { setPolicy(setCategoryAllowed(policy, category, true)); showToast(t('settingsCards.reEnabled', { name: category }), 'success'); }} />
                    {category}
                  </label>
                </li>
              ))}
            </ul>
          )}
        </div>
      )}
      <p className="text-xs text-gray-500"><b>{t('settingsCards.legendCategory')}</b>{t('settingsCards.legendCategoryText')}<b>{t('settingsCards.legendSub')}</b>{t('settingsCards.legendSubText')}</p>
    </div>
  );
}

// A centred dialog panel with a title, an optional subtitle and a close button; clicking outside closes it.
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';

export function PanelDialog({ title, subtitle, onClose, children, wide, wideClass = 'max-w-4xl' }: {
  title: string; subtitle?: string; onClose: () => void; children: ReactNode; wide?: boolean; wideClass?: string;
}) {
  const { t } = useTranslation();
  return (
    <div className="fixed inset-0 z-[9000] flex items-center justify-center bg-black/50 p-4" role="presentation" onClick={onClose}>
      <div role="dialog" aria-modal="true" aria-label={title} className={`max-h-[92vh] w-full overflow-y-auto rounded-xl bg-white p-5 shadow-2xl ${wide ? wideClass : 'max-w-md'}`} onClick={(e) => e.stopPropagation()}>
        <div className="mb-3 flex items-start justify-between gap-3">
          <div>
            <h2 className="text-lg font-semibold text-gray-900">{title}</h2>
            {subtitle && <p className="text-sm text-gray-500">{subtitle}</p>}
          </div>
          <button type="button" aria-label={t('common.close')} className="rounded px-2 text-xl text-gray-500 hover:bg-gray-100" onClick={onClose}>×</button>
        </div>
        {children}
      </div>
    </div>
  );
}
